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

}  // namespace devserver
