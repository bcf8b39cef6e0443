/*
 * Hashes the bytes with libgcrypt in one call, then writes each of the 32 bytes as two lowercase
 * hex digits, high half first (0xA5 gives "a5"), giving 64 characters.
 */
#include "support/empreinte_sha256.h"

#include <gcrypt.h>

namespace qlm::test {

std::string Sha256Hexa(const std::string& octets)
{
    unsigned char empreinte[32];
    gcry_md_hash_buffer(GCRY_MD_SHA256, empreinte, octets.data(), octets.size());
    static const char chiffres[] = "0123456789abcdef";
    std::string hexa;
    for (unsigned char octet : empreinte) {
        hexa += chiffres[octet >> 4];
        hexa += chiffres[octet & 15];
    }
    return hexa;
}

} // namespace qlm::test
