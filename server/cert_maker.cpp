/*
 * Builds short-lived X.509 certificates in memory with OpenSSL and writes them out as PEM files.
 * Both public functions follow the same path: generate P-256 keys, make a self-signed CA, have it
 * sign server certificates, then write the files and fill the caller's result last. The OpenSSL
 * objects are held by owning pointers, so an early return frees them. Lower helpers report failure
 * by a null or false result, and the public functions turn that into a message with the queued
 * OpenSSL error. Files are written one after another, so a failure part way leaves the earlier
 * ones on disk.
 */
#include "cert_maker.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace devserver {
namespace {

// One deleter for all the OpenSSL types used here: the overload is chosen by pointer type, and
// each object goes back through its own free function.
struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

// Takes the oldest entry off this thread's OpenSSL error queue. With an empty queue, as when a
// plain file write fails, the result is just `what`.
std::string OpenSslError(const std::string& what) {
  char buffer[256] = {};
  const unsigned long code = ERR_get_error();
  if (code) ERR_error_string_n(code, buffer, sizeof buffer);
  return what + (code ? std::string(": ") + buffer : std::string());
}

// The context carries subject and issuer because values such as "hash" and "keyid:always" are
// computed from those certificates, not read from the string. The subject's public key must
// therefore be set before this is called. X509_add_ext stores a copy, so `ext` is still freed
// here; -1 appends it at the end.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// 63 random bits keep the serial positive and within eight bytes. The number is written straight
// into the serial field that the certificate owns.
bool RandomSerial(X509* cert) {
  std::unique_ptr<BIGNUM, Free> bn(BN_new());
  if (!bn || BN_rand(bn.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1) return false;
  return BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert)) != nullptr;
}

// Valid from `fromSeconds` to `untilSeconds`, both relative to now.
Cert NewCert(EVP_PKEY* key, const char* commonName, long untilSeconds, long fromSeconds = -3600) {
  Cert cert(X509_new());
  if (!cert) return nullptr;
  X509_NAME* name = X509_get_subject_name(cert.get());
  // The version field counts from zero, so 2 means X.509 v3, which extensions need. `name` points
  // into the certificate, so the entries added here change it directly. Issuer, extensions and
  // signature are left to the callers.
  const bool ok = X509_set_version(cert.get(), 2) == 1 && RandomSerial(cert.get()) &&
                  X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromSeconds) &&
                  X509_gmtime_adj(X509_getm_notAfter(cert.get()), untilSeconds) &&
                  X509_set_pubkey(cert.get(), key) == 1 &&
                  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                             reinterpret_cast<const unsigned char*>("Ringfall development"), -1, -1,
                                             0) == 1 &&
                  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1;
  return ok ? std::move(cert) : nullptr;
}

constexpr long kDay = 24 * 3600;
constexpr const char* kLoopbackNames = "IP:127.0.0.1,DNS:localhost";

// The CA names itself as issuer and signs with its own key. "pathlen:0" lets it sign server
// certificates but no further CA below it. Signing comes last because the signature covers
// everything set before it; X509_sign returns the signature's size, so zero or less is a failure.
Cert NewCa(EVP_PKEY* caKey, long validSeconds) {
  Cert ca = NewCert(caKey, "Ringfall dev test CA", validSeconds);
  if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
      !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
      !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
      !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(ca.get(), caKey, EVP_sha256()) <= 0) {
    return nullptr;
  }
  return ca;
}

// A server certificate for `names` (subjectAltName syntax), signed by
// `issuer` with `issuerKey`; with no issuer it signs itself.
Cert NewServerCert(EVP_PKEY* key, const char* commonName, const char* names, long untilSeconds, long fromSeconds,
                   X509* issuer, EVP_PKEY* issuerKey) {
  Cert server = NewCert(key, commonName, untilSeconds, fromSeconds);
  if (!server) return nullptr;
  X509* signer = issuer ? issuer : server.get();
  // The authority key identifier is copied from the issuer's subject key identifier, which NewCa
  // adds; a self-signed certificate goes without one. As in NewCa, the signature has to follow the
  // last extension.
  if (X509_set_issuer_name(server.get(), X509_get_subject_name(signer)) != 1 ||
      !AddExtension(server.get(), signer, NID_basic_constraints, "critical,CA:FALSE") ||
      !AddExtension(server.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
      !AddExtension(server.get(), signer, NID_ext_key_usage, "serverAuth") ||
      !AddExtension(server.get(), signer, NID_subject_alt_name, names) ||
      !AddExtension(server.get(), signer, NID_subject_key_identifier, "hash") ||
      (issuer && !AddExtension(server.get(), signer, NID_authority_key_identifier, "keyid:always")) ||
      X509_sign(server.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0) {
    return nullptr;
  }
  return server;
}

// Writes through a temporary file and a rename, so a reader never sees half.
template <class WriteFn>
bool WritePem(const std::filesystem::path& path, bool secret, WriteFn write, std::string& error) {
  // The temporary file sits in the target's own folder, so the rename stays within one file system
  // and replaces the target in one step.
  const std::filesystem::path tmp = path.string() + ".tmp";
  // fopen asks for mode 0666, so a newly created secret file gets 0600 and a public one 0644. The
  // umask belongs to the whole process, so the old one is put back as soon as the file is open.
  const mode_t old = secret ? umask(077) : umask(022);
  FILE* f = std::fopen(tmp.string().c_str(), "wb");
  umask(old);
  if (!f) {
    error = "cannot write " + tmp.string();
    return false;
  }
  const bool ok = write(f);
  // Buffered data may only reach the disk on close, so a failed close counts as a failed write.
  // The file is closed even when `write` failed.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    error = OpenSslError("cannot write " + path.string());
    std::filesystem::remove(tmp);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename to " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

// `out` is assigned only after all three files are in place, so on false it keeps its old value
// and `error` says which step failed.
bool MakeTestCertificates(const std::filesystem::path& folder, CertFiles& out, std::string& error) {
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) {
    error = OpenSslError("key generation failed");
    return false;
  }
  Cert ca = NewCa(caKey.get(), 365 * kDay);
  if (!ca) {
    error = OpenSslError("CA certificate failed");
    return false;
  }
  // The validity runs from an hour ago, which tolerates a client clock slightly behind, to 30 days
  // ahead, well inside the CA's 365.
  Cert server = NewServerCert(serverKey.get(), "localhost", kLoopbackNames, 30 * kDay, -3600, ca.get(), caKey.get());
  if (!server) {
    error = OpenSslError("server certificate failed");
    return false;
  }
  CertFiles files{folder / "ca.pem", folder / "server.pem", folder / "server-key.pem"};
  // The chain of || stops at the first file that fails, leaving that file's message in `error`.
  if (!WritePem(
          files.serverKey, true,
          [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; },
          error) ||
      !WritePem(
          files.serverCert, false, [&](FILE* f) { return PEM_write_X509(f, server.get()) == 1; }, error) ||
      !WritePem(
          files.caCert, false, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; }, error)) {
    return false;
  }
  out = files;
  return true;
}

namespace {

// Writes `cert` and `key` as <stem>.pem and <stem>-key.pem.
bool WritePair(const std::filesystem::path& folder, const std::string& stem, X509* cert, EVP_PKEY* key,
               const std::filesystem::path& caCert, CertFiles& out, std::string& error) {
  // `caCert` is only recorded in the result; the caller writes that file itself, once for all
  // pairs.
  CertFiles files{caCert, folder / (stem + ".pem"), folder / (stem + "-key.pem")};
  if (!WritePem(
          files.serverKey, true,
          [&](FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1; }, error) ||
      !WritePem(
          files.serverCert, false, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; }, error)) {
    return false;
  }
  out = files;
  return true;
}

}  // namespace

// All four server certificates share one key, so a client's differing verdicts come from the
// certificates alone.
bool MakeRefusalTestCertificates(const std::filesystem::path& folder, RefusalCertFiles& out, std::string& error) {
  Key caKey(EVP_EC_gen("P-256"));
  Key key(EVP_EC_gen("P-256"));
  if (!caKey || !key) {
    error = OpenSslError("key generation failed");
    return false;
  }
  Cert ca = NewCa(caKey.get(), 365 * kDay);
  // A failed CA is not caught until the joint check below. Until then NewServerCert takes the null
  // issuer as self-issue, and the whole set is dropped afterwards.
  Cert good = NewServerCert(key.get(), "localhost", kLoopbackNames, 30 * kDay, -3600, ca.get(), caKey.get());
  Cert selfSigned = NewServerCert(key.get(), "localhost", kLoopbackNames, 30 * kDay, -3600, nullptr, nullptr);
  Cert wrongHost = NewServerCert(key.get(), "wrong.example", "DNS:wrong.example,IP:10.9.8.7", 30 * kDay, -3600,
                                 ca.get(), caKey.get());
  // Both offsets are negative: the window opened 30 days ago and closed one day ago, so it was
  // valid for 29 days.
  Cert expired = NewServerCert(key.get(), "localhost", kLoopbackNames, -kDay, -30 * kDay, ca.get(), caKey.get());
  if (!ca || !good || !selfSigned || !wrongHost || !expired) {
    error = OpenSslError("certificate failed");
    return false;
  }
  RefusalCertFiles files;
  files.caCert = folder / "ca.pem";
  if (!WritePem(
          files.caCert, false, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; }, error) ||
      !WritePair(folder, "good", good.get(), key.get(), files.caCert, files.good, error) ||
      !WritePair(folder, "self-signed", selfSigned.get(), key.get(), files.caCert, files.selfSigned, error) ||
      !WritePair(folder, "wrong-host", wrongHost.get(), key.get(), files.caCert, files.wrongHost, error) ||
      !WritePair(folder, "expired", expired.get(), key.get(), files.caCert, files.expired, error)) {
    return false;
  }
  out = files;
  return true;
}

}  // namespace devserver
