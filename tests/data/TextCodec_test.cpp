/*
 * Checks that RepairUtf8 keeps valid UTF-8 and puts U+FFFD, the bytes EF BF BD, in place of what
 * is not.
 */
#include "data/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "data/AES.h"
#include "data/B64X.h"
#include "data/SaveProtection.h"

namespace {

constexpr const char* kPassword = "0123456789abcdef";
constexpr const char* kVector = "vec_01";

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

class TextCodecTest : public ::testing::Test {
protected:
    void SetUp() override { SaveProtection::ResetForTests(); }
};

TEST_F(TextCodecTest, DecryptedBytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFFb"
    // would be read as one escape.
    EXPECT_EQ(TextCodec::RepairUtf8(Bytes("a\xFF"
                                          "b")),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(TextCodec::RepairUtf8(Bytes("\xE2\x82")), "\xEF\xBF\xBD")
        << "a cut sequence is one replacement";
    // ED A0 80 would encode U+D800; here each byte gets its own replacement.
    EXPECT_EQ(TextCodec::RepairUtf8(Bytes("\xED\xA0\x80")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
        << "no surrogates";
    EXPECT_EQ(TextCodec::RepairUtf8(Bytes("\xE2\x82\xAC")), "\xE2\x82\xAC");
}

}  // namespace
