/*
 * Checks the in-memory scrambler: text survives a round trip under one key, a reset changes the
 * key, and the key is applied as a repeating XOR. Each test begins from a reset of the save
 * protection state.
 */
#include "data/B64X.h"

#include <gtest/gtest.h>

#include <string>

#include "data/AES.h"
#include "data/SaveProtection.h"
#include "data/TextCodec.h"

namespace {

class B64XTest : public ::testing::Test {
protected:
    void SetUp() override { SaveProtection::ResetForTests(); }
};

TEST_F(B64XTest, ScramblerRoundTripsWithinARunAndDiffersBetweenRuns) {
    EXPECT_EQ(B64X::Encode(""), "");
    EXPECT_EQ(B64X::Decode(""), "");
    for (const std::string text :
         {"0", "-9223372036854775808", "1.234568E+07", "a text longer than sixteen bytes"})
        EXPECT_EQ(B64X::Decode(B64X::Encode(text)), text);
    const std::string before = B64X::Encode("700");
    B64X::ResetForTests();
    EXPECT_NE(B64X::Encode("700"), before) << "a new run draws a new key";
    // Text that is not Base64 decodes to an empty string.
    EXPECT_EQ(B64X::Decode("%%%"), "");
}

TEST_F(B64XTest, ScramblerKeyRepeatsFromByteSixteen) {
    const std::string text(40, 'a');
    const auto bytes = TextCodec::Base64Decode(B64X::Encode(text));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 40u);
    const auto& key = B64X::Key();
    // XOR with the known letter recovers the key byte; 40 bytes cover the 16-byte key twice and
    // half of a third time.
    for (size_t i = 0; i < bytes->size(); ++i) EXPECT_EQ((*bytes)[i] ^ 'a', key[i % 16]) << "byte " << i;
}

}  // namespace
