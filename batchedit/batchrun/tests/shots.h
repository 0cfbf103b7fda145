#pragma once
// Generated shot records for the batch runner's end-to-end tests.

#include "segygen/segygen.h"

#include <QString>

#include <gtest/gtest.h>

// Writes folder/shot1.sgy ... shotN.sgy, each of `sources` shots over `receivers` channels,
// seeded by its number.
inline void MakeShots(const QString& folder, int count, int sources = 1, int receivers = 24,
                      int samples = 500) {
    for (int i = 1; i <= count; ++i) {
        SynthSpec synth;
        synth.sources = sources;
        synth.receivers = receivers;
        synth.samples = samples;
        synth.seed = unsigned(i);
        const QString path = folder + QString("/shot%1.sgy").arg(i);
        ASSERT_EQ(WriteSynthSegy(path.toStdString(), synth), 0);
    }
}
