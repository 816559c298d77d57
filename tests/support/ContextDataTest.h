// A test suite over the data file for readings in context that the build
// made (TRAVENNIC_CONTEXT_READINGS_FILE, empty where it made none: each test
// is then skipped), opened once for the suite.
#pragma once

#include "ContextReadings.h"

#include <gtest/gtest.h>

#include <utility>

namespace travennic::testing {

class ContextDataTest : public ::testing::Test
{
public:
    static constexpr char kDataFile[] = TRAVENNIC_CONTEXT_READINGS_FILE;

protected:
    static void SetUpTestSuite()
    {
        if (kDataFile[0] == '\0')
            return;
        ContextDataError error;
        auto opened = ContextReadingData::Open(kDataFile, error);
        ASSERT_TRUE(opened) << error.message;
        data_ = new ContextReadingData(std::move(*opened));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        data_ = nullptr;
    }
    void SetUp() override
    {
        if (!data_)
            GTEST_SKIP() << "the build made no data file for readings in context";
    }

    static inline ContextReadingData *data_ = nullptr;
};

} // namespace travennic::testing
