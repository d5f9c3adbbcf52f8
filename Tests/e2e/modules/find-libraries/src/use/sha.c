#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <stdio.h>

/* Prints the SHA-256 digest of "abc" once the TLS library has started. */
int main(void)
{
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  unsigned int i;
  if (!OPENSSL_init_ssl(0, NULL) || !EVP_Digest("abc", 3, md, &n, EVP_sha256(), NULL))
    return 1;
  for (i = 0; i < n; ++i)
    printf("%02x", md[i]);
  printf("\n");
  return 0;
}
