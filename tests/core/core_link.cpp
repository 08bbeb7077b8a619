// Built from the widget-free libraries alone (common_core, helm_core,
// config_core, platform): encodes a discovery, serves one TFTP read on
// loopback and opens an envelope. Its link line holds no Qt Widgets or Qt
// Gui, which the test beside it checks on the built program.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/InstallSettings.h"
#include "common/Md5.h"
#include "config/Envelope.h"
#include "helm/HELMCodec.h"
#include "helm/HELMTypes.h"
#include "helm/TFTPServer.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

TEST(CoreLibraries, EncodeAndSignADiscovery) {
  const HelmMac broadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const TvHELMVarList list(DiscoveryVars);
  std::string d;
  ASSERT_EQ(BuildHelmRequest(HelmCommand::Discover, 7, broadcast, "password", list, &d), 0);
  ASSERT_EQ(d.size(), kHelmHeaderSize);
  HelmHeader h;
  ASSERT_TRUE(ReadHelmHeader(reinterpret_cast<const uint8_t*>(d.data()), d.size(), &h));
  EXPECT_EQ(h.command, HelmCommand::Discover);
  EXPECT_EQ(h.sequence, 7);
  EXPECT_EQ(h.length, kHelmHeaderSize);
  // The digest: MD5 over the datagram with its digest bytes zero, then the password.
  std::string signedBytes = d;
  signedBytes.replace(kHelmDigestOffset, kMd5DigestSize, kMd5DigestSize, '\0');
  const Md5Bytes want = Md5Of(signedBytes + "password");
  EXPECT_EQ(d.substr(kHelmDigestOffset, kMd5DigestSize),
            std::string(reinterpret_cast<const char*>(want.data()), want.size()));
}

// A minimal RFC 1350 client on a plain socket: one read request, ACK each
// DATA block until a short one arrives, processing events meanwhile so the
// server on this thread can answer.
struct UdpClient {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  ~UdpClient() {
    if (fd >= 0) close(fd);
  }
  void SendTo(const std::string& bytes, uint16_t port) const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(kLoopback);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  }
  // The next datagram and its source port, or false at the deadline.
  bool Receive(std::string* bytes, uint16_t* port, int64_t timeoutMs = 5000) const {
    const int64_t start = TickCount();
    while (TickCount() - start < timeoutMs) {
      char buf[600];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n >= 0) {
        bytes->assign(buf, static_cast<size_t>(n));
        *port = ntohs(from.sin_port);
        return true;
      }
      PumpFor(2);
    }
    return false;
  }
};

TEST(CoreLibraries, ServeOneTftpReadOnLoopback) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  std::string content;
  for (int i = 0; i < 700; ++i) content += static_cast<char>('a' + i % 26);  // two blocks
  std::ofstream(root.filePath("core.bin").toStdString(), std::ios::binary) << content;

  TvTFTPServer server(0, kLoopback);
  server.Start(root.path().toStdString());
  ASSERT_TRUE(server.Announce(kLoopback, "core.bin", TftpDirection::DeviceReads));

  UdpClient client;
  ASSERT_GE(client.fd, 0);
  client.SendTo(std::string("\0\1core.bin\0octet\0", 17), server.Port());
  std::string got;
  for (uint16_t block = 1;; ++block) {
    std::string packet;
    uint16_t from = 0;
    ASSERT_TRUE(client.Receive(&packet, &from)) << "no DATA block " << block;
    ASSERT_GE(packet.size(), 4u);
    ASSERT_EQ(packet.substr(0, 4),
              std::string({0, 3, static_cast<char>(block >> 8), static_cast<char>(block & 0xFF)}));
    got += packet.substr(4);
    client.SendTo(
        std::string({0, 4, static_cast<char>(block >> 8), static_cast<char>(block & 0xFF)}), from);
    if (packet.size() < 4 + 512) break;
  }
  EXPECT_EQ(got, content);
  server.Stop();
  EXPECT_FALSE(server.HasSession());
}

TEST(CoreLibraries, OpenAnEnvelope) {
  const InstallKeys& k = DefaultInstallKeys();
  SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
  const std::string plain = JoinTextLines({"KXR-5640AP", "ip = 10.0.0.2"});
  std::string sealed = SealEnvelope(plain);
  std::string opened;
  ASSERT_TRUE(OpenEnvelope(sealed, &opened));
  EXPECT_EQ(opened, plain);
  sealed.back() = static_cast<char>(sealed.back() ^ 1);  // a changed byte breaks the digest
  EXPECT_FALSE(OpenEnvelope(sealed, &opened));
  ResetEnvelopeKeys();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
