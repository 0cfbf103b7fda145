#include "procrunner/tuchannellink.h"

#include "msgchannel/workermsg.h"

void TUChannelLink::Deliver(unsigned index, unsigned code) {
    m_client.Post(SPV_MSG_STATUS, SPV_StatusWParam(index, code), 0);
}

bool TUChannelLink::QueryStop(unsigned index) {
    // A channel gone quiet is no order to stop.
    std::int64_t answer = 0;
    if (!m_asked) {
        // A file stopped before its worker began ends at once.
        m_asked = true;
        return m_client.Send(SPV_MSG_QUERYSTOP, 0, index, answer) && answer == 1;
    }
    if (m_pending) {
        m_pending = false;
        if (m_client.TakeReply(answer) && answer == 1)
            return true;
    }
    m_pending = m_client.Post(SPV_MSG_QUERYSTOP, 0, index);
    return false;
}
