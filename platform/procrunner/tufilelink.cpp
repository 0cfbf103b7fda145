/*
 * Routes one task's statuses and stop queries to its batch-folder files.
 */
#include "procrunner/tufilelink.h"

#include "msgchannel/workermsg.h"

void TUFileLink::Deliver(unsigned, unsigned code) {
    // A final code is stored as the result, less the final base.
    if (code > SPV_STATUS_LAST_PERCENT)
        m_channel.WriteResult(m_task, int(code - SPV_STATUS_FINAL_BASE));
    else
        m_channel.AppendStatus(m_task, code);
}

bool TUFileLink::QueryStop(unsigned) {
    return m_channel.StopAsked(m_task);
}
