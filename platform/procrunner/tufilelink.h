#pragma once
// The worker's link through a batch folder (msgchannel/tcfilechannel.h): statuses are appended
// to the task's status file, the final one also written as its result file; a stop query looks
// for the task's stop file. The task number, not the file index, names the files.

#include "msgchannel/tcfilechannel.h"
#include "procrunner/tuworkerlink.h"

class TUFileLink : public TUWorkerLink {
public:
    TUFileLink(const TCFileChannel& channel, int task) : m_channel(channel), m_task(task) {}

    bool QueryStop(unsigned index) override;

protected:
    void Deliver(unsigned index, unsigned code) override;

private:
    const TCFileChannel& m_channel;
    int m_task;
};
