#pragma once
// The worker's link over its owner's message channel: statuses are posted frames, a stop query
// is a sent message.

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
};
