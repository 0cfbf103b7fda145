#pragma once
// The worker's supervisor link: where statuses go and whom it asks about stopping. It lets one
// final status (code > 100) through and drops any later one, so the worker program can always
// post a final status of its own when the plug-in did not. What carries them is the
// subclass's: the owner's message channel, or files in a batch folder.

#include "procbase/tusupervisorlink.h"

class TUWorkerLink : public TUSupervisorLink {
public:
    void PostStatus(unsigned index, unsigned code) final;
    bool FinalPosted() const { return m_finalPosted; }

protected:
    virtual void Deliver(unsigned index, unsigned code) = 0;

private:
    bool m_finalPosted = false;
};
