#pragma once

// Names each row of a parameterised GoogleTest by its `name` field, the
// case and not the data, as the fourth argument of INSTANTIATE_TEST_SUITE_P.
// The names must be unique identifiers of letters, digits and '_'.

#include <gtest/gtest.h>

#include <string>

namespace brennola::test_support {

struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

}  // namespace brennola::test_support
