#include "data/CipherWarmUp.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>

void CipherWarmUp::Run() {
    // One round of the same derivation and one block of the same cipher as a stored value, with
    // throwaway inputs.
    std::array<uint8_t, 16> key{};
    const unsigned char salt[1] = {0};
    PKCS5_PBKDF2_HMAC_SHA1("-", 1, salt, 1, 1, static_cast<int>(key.size()), key.data());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    std::array<uint8_t, 16> in{};
    std::array<uint8_t, 32> out{};
    int n = 0;
    if (ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data(), 1) == 1)
        EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size()));
}
