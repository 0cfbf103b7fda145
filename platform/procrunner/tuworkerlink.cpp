/*
 * Hands statuses to the subclass's Deliver, letting only the first final code through.
 */
#include "procrunner/tuworkerlink.h"

#include "msgchannel/workermsg.h"

void TUWorkerLink::PostStatus(unsigned index, unsigned code) {
    if (code > SPV_STATUS_LAST_PERCENT) {
        if (m_finalPosted)
            return;
        m_finalPosted = true;
    }
    Deliver(index, code);
}
