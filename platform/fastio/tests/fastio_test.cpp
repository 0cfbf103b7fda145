// The mapping and the gathered writer on real files: bytes move unchanged from spans of a mapping
// and of buffers, a mapping whose file was cut answers false instead of raising SIGBUS, and the
// writer tells a cut source apart from an output that cannot take the bytes.

#include "fastio/guardedcopy.h"
#include "fastio/tcgatherwriter.h"
#include "fastio/tcmappedfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Home() {
    const char* h = std::getenv("GRAVIK_HOME");
    return h ? h : "/tmp";
}

std::vector<unsigned char> Pattern(std::size_t bytes) {
    std::vector<unsigned char> v(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        v[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return v;
}

std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = Home() + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

constexpr std::size_t kFileBytes = 1 << 20;

TEST(GatherWriter, SpansOfAMappingAndOfBuffersMoreThanOneCallTakes) {
    const std::vector<unsigned char> data = Pattern(kFileBytes);
    TCMappedFile map;
    ASSERT_TRUE(map.Open(WriteFile("in.bin", data)));
    ASSERT_EQ(std::int64_t(kFileBytes), map.Size());
    // 3000 pieces of 300 bytes from the mapping, each followed by a 3-byte buffer span.
    const unsigned char mark[3] = {0xAA, 0xBB, 0xCC};
    std::vector<TCSpan> spans;
    std::vector<unsigned char> expected;
    for (std::size_t i = 0; i < 3000; ++i) {
        spans.push_back({map.Data() + i * 300, 300});
        spans.push_back({mark, sizeof mark});
        expected.insert(expected.end(), data.begin() + long(i * 300),
                        data.begin() + long(i * 300 + 300));
        expected.insert(expected.end(), mark, mark + 3);
    }
    const std::string out = Home() + "/out.bin";
    TCGatherWriter w;
    ASSERT_TRUE(w.Create(out));
    EXPECT_EQ(0, w.Gather(spans.data(), spans.size()));
    EXPECT_EQ(0, w.Close());
    EXPECT_EQ(expected, ReadFile(out));
}

// The file is cut to a page after it was mapped: what it still holds reads, the rest gives false
// (a signal would end the test program).
TEST(MappedFile, ACutFileAnswersFalseInsteadOfASignal) {
    const std::string path = WriteFile("cut.bin", Pattern(kFileBytes));
    TCMappedFile map;
    ASSERT_TRUE(map.Open(path));
    std::filesystem::resize_file(path, 4096);
    unsigned char buf[512];
    EXPECT_TRUE(map.Copy(4096 - 512, buf, sizeof buf));
    EXPECT_FALSE(map.Copy(kFileBytes / 2, buf, sizeof buf));
    EXPECT_FALSE(map.Copy(kFileBytes - 16, buf, 32)); // beyond the size mapped
    // The guard is still in place after it caught a fault.
    EXPECT_FALSE(F_GuardedCopy(buf, map.Data() + 8192, 16));
    map.Forget();
    EXPECT_TRUE(map.Copy(0, buf, sizeof buf));

    TCGatherWriter w;
    ASSERT_TRUE(w.Create(Home() + "/cut_out.bin"));
    const TCSpan gone{map.Data() + 3 * 4096, 8192};
    EXPECT_EQ(TCGatherWriter::kSourceFault, w.Gather(&gone, 1));
    // The failure sticks, for later writes and the close.
    EXPECT_EQ(TCGatherWriter::kSourceFault, w.Write(buf, 16));
    EXPECT_EQ(TCGatherWriter::kSourceFault, w.Close());
}

TEST(GatherWriter, AFullDeviceIsAWriteFault) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::vector<unsigned char> data = Pattern(4096);
    TCGatherWriter w;
    ASSERT_TRUE(w.Create("/dev/full"));
    EXPECT_EQ(TCGatherWriter::kWriteFault, w.Write(data.data(), data.size()));
    EXPECT_EQ(TCGatherWriter::kWriteFault, w.Close());
    EXPECT_FALSE(w.Create(Home() + "/no/such/folder/out.bin"));
}

TEST(MappedFile, WhatCannotBeMapped) {
    TCMappedFile map;
    EXPECT_FALSE(map.Open(Home() + "/missing.bin"));
    EXPECT_FALSE(map.Open(WriteFile("empty.bin", {})));
    EXPECT_FALSE(map.Open(Home()));
    EXPECT_FALSE(map.IsOpen());
}

} // namespace
