// Reading the array's tasks out of squeue's answer.

#include "core/tuslurmengine.h"

#include "qtprint.h"

#include <gtest/gtest.h>

TEST(SlurmQueue, TasksOfOneArray) {
    // What squeue --array --states=all lists: single tasks, the array's own record for the tasks
    // still together in the queue or cancelled together ("N/A"), other jobs of the user (one
    // with a longer id that starts like this one), stray text.
    const QByteArray output = "41|2|PENDING\n"
                              "41|0|RUNNING\n"
                              "  41|1|COMPLETED  \n"
                              "41|N/A|CANCELLED\n"
                              "413|3|RUNNING\n"
                              "7|0|RUNNING\n"
                              "41|5|OUT_OF_MEMORY\n"
                              "slurm_load_jobs error: Unable to contact slurm controller\n"
                              "41|6\n";
    const QHash<int, QString> states = TUSlurmEngine::ParseQueue(output, "41");
    const QHash<int, QString> expected = {
        {0, "RUNNING"}, {1, "COMPLETED"}, {2, "PENDING"}, {5, "OUT_OF_MEMORY"}};
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(TUSlurmEngine::ParseQueue("", "41").isEmpty());
}
