/*
 * Encrypt and Decrypt mirror each other: Derive makes the key and vector, Cbc runs the cipher in
 * either direction, and TextCodec handles the Base64 on the outside. The salt and the vector's
 * tail are read from the current SaveProtection setting on each call, so a value can be read back
 * only while the setting holds the pieces it was written under.
 */
#include "data/AES.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <vector>

#include "data/SaveProtection.h"
#include "data/TextCodec.h"

namespace {

constexpr size_t kBlock = 16;

struct KeyAndVector {
    std::array<uint8_t, 16> key{};
    std::array<uint8_t, 16> iv{};
};

KeyAndVector Derive(std::string_view password, std::string_view viKey) {
    KeyAndVector kv;
    const std::string& salt = AES::SaltKey();
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           AES::kIterations, AES::KeyLength / 8, kv.key.data());
    // The vector is the two pieces joined; the setting guarantees 6 + 10 ASCII bytes.
    std::string iv(viKey);
    // The array starts zeroed, so a shorter joined text would leave zeros at its end, and bytes
    // past the sixteenth are ignored.
    iv += AES::VIKeyTwo();
    for (size_t i = 0; i < kv.iv.size() && i < iv.size(); ++i) kv.iv[i] = static_cast<uint8_t>(iv[i]);
    return kv;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One CBC pass over whole blocks, no padding added or removed.
std::vector<uint8_t> Cbc(std::span<const uint8_t> in, const KeyAndVector& kv, bool encrypt) {
    // One spare block, because EVP_CipherUpdate may need room for up to a block more than its
    // input.
    std::vector<uint8_t> out(in.size() + kBlock);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, tail = 0;
    // Padding goes off after the cipher is set and before any data. Left on, encryption would add
    // a block and decryption would look for padding bytes that Encrypt never wrote. With it off,
    // the final call fails on a partial block, so callers pass multiples of 16.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, kv.key.data(), kv.iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return {};
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

const std::string& AES::SaltKey() {
    return SaveProtection::Current().Salt();
}
const std::string& AES::VIKeyTwo() {
    return SaveProtection::Current().VectorTail();
}

std::string AES::Encrypt(std::string_view value, std::string_view password, std::string_view VIKey) {
    return Encrypt(std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()), password, VIKey);
}

std::string AES::Encrypt(std::span<const uint8_t> value, std::string_view password, std::string_view VIKey) {
    if (value.empty()) return {};
    // Zero padding: a partial last block is filled with zeros; whole blocks get nothing extra.
    std::vector<uint8_t> plain(value.begin(), value.end());
    // Rounds up to whole blocks: 17 bytes give (17 + 15) / 16 * 16 = 32, while 16 stay 16.
    plain.resize((plain.size() + kBlock - 1) / kBlock * kBlock, 0);
    return TextCodec::Base64Encode(Cbc(plain, Derive(password, VIKey), true));
}

std::string AES::Decrypt(std::string_view value, std::string_view password, std::string_view VIKey) {
    // Damaged or foreign text (an old plain entry, say) is no stored text: it reads as nothing.
    auto cipher = TextCodec::Base64Decode(value);
    if (!cipher || cipher->empty() || cipher->size() % kBlock != 0) return {};
    std::vector<uint8_t> plain = Cbc(*cipher, Derive(password, VIKey), false);
    // Zero padding carries no check, so a wrong password still yields bytes, just not the text;
    // the repair keeps even those valid UTF-8.
    std::string text = TextCodec::RepairUtf8(plain);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}
