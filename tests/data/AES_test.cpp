#include "data/AES.h"

#include <gtest/gtest.h>

#include <string>

#include "data/B64X.h"
#include "data/SaveProtection.h"
#include "data/TextCodec.h"

namespace {

constexpr const char* kPassword = "0123456789abcdef";
constexpr const char* kVector = "vec_01";

class AESTest : public ::testing::Test {
protected:
    void SetUp() override { SaveProtection::ResetForTests(); }
};

TEST_F(AESTest, StoredTextHasOneBlockPerSixteenBytes) {
    struct Case {
        size_t length;
        size_t base64;
    };
    for (Case c : {Case{1, 24}, Case{15, 24}, Case{16, 24}, Case{17, 44}, Case{32, 44}, Case{33, 64}}) {
        const std::string text(c.length, '7');
        const std::string stored = AES::Encrypt(text, kPassword, kVector);
        EXPECT_EQ(stored.size(), c.base64) << c.length << " characters";
        EXPECT_EQ(AES::Decrypt(stored, kPassword, kVector), text) << "the zero padding comes off";
    }
    EXPECT_TRUE(AES::Encrypt(std::string(16, 'x'), kPassword, kVector).ends_with("=="));
}

TEST_F(AESTest, EmptyTextBothWaysAndDeterministicOutput) {
    EXPECT_EQ(AES::Encrypt("", kPassword, kVector), "");
    EXPECT_EQ(AES::Decrypt("", kPassword, kVector), "");
    const std::string a = AES::Encrypt("12345.68", kPassword, kVector);
    EXPECT_EQ(a, AES::Encrypt("12345.68", kPassword, kVector));
    EXPECT_NE(a, AES::Encrypt("12345.68", "0123456789abcdeF", kVector)) << "the password matters";
    EXPECT_NE(a, AES::Encrypt("12345.68", kPassword, "vec_02")) << "the vector piece matters";
    EXPECT_NE(AES::Decrypt(a, "0123456789abcdeF", kVector), "12345.68");
}

TEST_F(AESTest, StoredFormIsPinnedToTheShippedProtection) {
    // Worked out apart from this code (PBKDF2-HMAC-SHA1 and AES-128-CBC of a standard toolkit) with
    // the shipped money password, vector pieces and salt. If this changes, every installed save
    // reads 0: the key derivation, the vector order, the padding or a shipped value moved.
    EXPECT_EQ(AES::Encrypt("1000", "Qm7#tR2vLx9!pZ4k", "aB3dE5"), "ey/qEIy8YxydZ8ryfjbGIQ==");
    EXPECT_EQ(AES::Decrypt("ey/qEIy8YxydZ8ryfjbGIQ==", "Qm7#tR2vLx9!pZ4k", "aB3dE5"), "1000");
    // Text ending in NULs loses them all on the way back.
    const std::string withNul("ab\0\0", 4);
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(withNul, kPassword, kVector), kPassword, kVector), "ab");
}

TEST_F(AESTest, InputThatIsNotStoredTextDecryptsToNothing) {
    const std::string good = AES::Encrypt("2500", kPassword, kVector);
    for (const std::string& bad :
         {std::string("2500"), std::string("0"), std::string("not base64!"), std::string("AAAA"),
          good.substr(0, 20) + "====", good + "AAAA", std::string("QUJD\nREVG"), std::string("=AAA")}) {
        EXPECT_EQ(AES::Decrypt(bad, kPassword, kVector), "") << bad;
    }
}

}  // namespace
