#include "procrunner/tuchannellink.h"

#include "msgchannel/workermsg.h"

void TUChannelLink::Deliver(unsigned index, unsigned code) {
    m_client.Post(SPV_MSG_STATUS, SPV_StatusWParam(index, code), 0);
}

bool TUChannelLink::QueryStop(unsigned index) {
    std::int64_t answer = 0;
    // A channel gone quiet is no order to stop.
    return m_client.Send(SPV_MSG_QUERYSTOP, 0, index, answer) && answer == 1;
}
