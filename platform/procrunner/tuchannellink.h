#pragma once
// The worker's link over its owner's message channel: statuses are posted frames, a stop query
// is a sent message. Only the first query waits for its answer; every later one is sent and its
// answer taken at the next query, so the worker goes on while the owner, which may first have
// to wait for a processor, answers. A stop the owner wants takes effect one query later.

#include "msgchannel/tcmsgclient.h"
#include "procrunner/tuworkerlink.h"

class TUChannelLink : public TUWorkerLink {
public:
    explicit TUChannelLink(TCMsgClient& client) : m_client(client) {}

    bool QueryStop(unsigned index) override;

protected:
    void Deliver(unsigned index, unsigned code) override;

private:
    TCMsgClient& m_client;
    bool m_asked = false;   // the first query has been answered
    bool m_pending = false; // a query was sent whose answer is still to be taken
};
