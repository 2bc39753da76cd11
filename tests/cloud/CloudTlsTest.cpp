// Given a certificate and key the server speaks TLS only: a client trusting the
// certificate is answered, a plain-HTTP client is not.
#include <gtest/gtest.h>

#include "cloud/CloudTestServer.h"
#include "cloud/SqliteCloudStorage.h"
#include "support/RunCommand.h"

namespace bm::test {
namespace {

TEST(CloudTls, ServesHttpsWithTheGivenCertificate) {
  TempDir dir;
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  const int made = bm::testing::RunCommand(
      "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + cert +
      "' -days 1 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 2>&1");
  if (made != 0) GTEST_SKIP() << "openssl could not make a certificate";

  auto settings = QuickSettings();
  settings.certificateFile = cert;
  settings.privateKeyFile = key;
  CloudTestServer server(Storage::Sqlite, settings);

  httplib::SSLClient tls("127.0.0.1", server.port());
  // The certificate is self-signed, so it serves as its own authority.
  tls.set_ca_cert_path(cert.c_str());
  tls.enable_server_certificate_verification(true);
  tls.set_connection_timeout(5, 0);
  tls.set_read_timeout(5, 0);
  EXPECT_EQ(Status(tls.Get("/health")), 200);

  auto plain = server.Client();
  // A server waiting for a TLS handshake may never answer plain HTTP, so the wait is cut to 2 s.
  // No answer counts as -1, which is not 200.
  plain.set_read_timeout(2, 0);
  EXPECT_NE(Status(plain.Get("/health")), 200);

  httplib::SSLClient untrusting("127.0.0.1", server.port());
  untrusting.enable_server_certificate_verification(true);
  // This file is never made, so the client has no authority that vouches for the server.
  untrusting.set_ca_cert_path((dir / "missing.pem").string().c_str());
  untrusting.set_connection_timeout(5, 0);
  EXPECT_NE(Status(untrusting.Get("/health")), 200) << "an unknown certificate is not trusted";
}

TEST(CloudTls, UnreadableCertificateFilesRefuseToStart) {
  TempDir dir;
  auto settings = QuickSettings();
  settings.certificateFile = (dir / "none.pem").string();
  settings.privateKeyFile = (dir / "none.key").string();
  // Made outside EXPECT_THROW, so that the exception has to come from the server's constructor,
  // not from opening the storage.
  cloud::SqliteCloudStorage storage((dir / "cloud.db").string());
  EXPECT_THROW(cloud::CloudServer(storage, settings), std::runtime_error);
}

}  // namespace
}  // namespace bm::test
