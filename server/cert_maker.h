#pragma once
// Makes a throw-away test CA and a server certificate for 127.0.0.1 and
// localhost signed by it, as PEM files in a folder. Only the CA certificate
// and the server's certificate and key are written; the CA key never leaves
// memory, so nothing else can be signed with it.

#include <filesystem>
#include <string>

namespace devserver {

struct CertFiles {
  std::filesystem::path caCert;
  std::filesystem::path serverCert;
  std::filesystem::path serverKey;
};

bool MakeTestCertificates(const std::filesystem::path& folder, CertFiles& out, std::string& error);

// Server certificates for tests of a client's refusals, each paired with
// its key: one the client accepts and one for each reason to refuse. Every
// `caCert` is the one CA the client is meant to trust.
struct RefusalCertFiles {
  std::filesystem::path caCert;
  CertFiles good;        // from the CA, for 127.0.0.1 and localhost, valid
  CertFiles selfSigned;  // signs itself, not from the CA
  CertFiles wrongHost;   // from the CA, for another host only
  CertFiles expired;     // from the CA, for 127.0.0.1, expired a day ago
};

bool MakeRefusalTestCertificates(const std::filesystem::path& folder, RefusalCertFiles& out, std::string& error);

}  // namespace devserver
