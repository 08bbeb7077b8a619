// The TFTP server on port 69 itself, in a network namespace of the test's
// own: the console's end in one namespace, a device in another, joined by a
// veth pair. Needs root; skipped otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <QStringList>
#include <memory>
#include <string>

#include "TftpRun.h"
#include "helm/TFTPServer.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"

namespace {
// Builds two network namespaces joined by a virtual cable, moves the test's thread into one and
// runs the clients in the other, so that the server can take port 69 apart from the host's own
// network. A socket belongs to the namespace its thread is in when it is made, so SetUp has to
// switch before a server is started. TearDown goes back in turn: server, thread, namespaces. The
// test then moves one file each way.
constexpr uint32_t kDeviceAddr = 0xC0000202;  // 192.0.2.2, inside the device namespace only

class TftpNetnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown runs after a skip too; home at -1 and made at false keep it from undoing what was
    // not done.
    if (!IsRoot()) GTEST_SKIP() << "needs root for network namespaces and port 69";
    if (!HaveCommand("ip")) GTEST_SKIP() << "needs iproute2";
    // The process id keeps two runs at once apart. Linux allows 15 characters for an interface
    // name, and "nvc" with a seven-digit id takes 10.
    std::string tag = std::to_string(::getpid());
    console = "nvtftp-c" + tag;
    device = "nvtftp-d" + tag;
    std::string vc = "nvc" + tag, vd = "nvd" + tag;
    // set -e makes the first failing command the script's result. The interfaces are moved before
    // they get addresses, as a move to another namespace drops them.
    std::string script = "set -e; ip netns add " + console + "; ip netns add " + device +
                         "; ip link add " + vc + " type veth peer name " + vd + "; ip link set " +
                         vc + " netns " + console + "; ip link set " + vd + " netns " + device +
                         "; ip -n " + console + " addr add 192.0.2.1/24 dev " + vc + "; ip -n " +
                         device + " addr add 192.0.2.2/24 dev " + vd + "; ip -n " + console +
                         " link set " + vc + " up; ip -n " + device + " link set " + vd +
                         " up; ip -n " + console + " link set lo up";
    // Set before the script runs, so that TearDown also removes what a script that failed halfway
    // has made.
    made = true;
    std::string out;
    ASSERT_EQ(RunCommand("sh -c '" + script + "' 2>&1", &out), 0) << out;
    // This thread's sockets are made in the console's namespace from here on.
    home = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    int ns = ::open(("/run/netns/" + console).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(home, 0);
    ASSERT_GE(ns, 0);
    // Moves the calling thread only; processes it starts later inherit the namespace.
    ASSERT_EQ(::setns(ns, CLONE_NEWNET), 0);
    ::close(ns);
  }
  void TearDown() override {
    // Closes the server's sockets first, since an open socket would keep the namespace alive after
    // its name is deleted.
    server.reset();
    if (home >= 0) {
      EXPECT_EQ(::setns(home, CLONE_NEWNET), 0);
      ::close(home);
    }
    // Either namespace may be missing after a failed SetUp, so errors are dropped and the second
    // deletion runs regardless. The veth pair goes with them.
    if (made)
      RunCommand("ip netns del " + console + " 2>/dev/null; ip netns del " + device +
                 " 2>/dev/null");
  }

  ChildResult OnDevice(const QStringList& command) {
    QStringList args = {"netns", "exec", QString::fromStdString(device)};
    args.append(command);
    return RunPumping("ip", args, 60000);
  }

  TempDir dir;
  std::string console, device;
  bool made = false;
  int home = -1;
  std::unique_ptr<TvTFTPServer> server;
};

TEST_F(TftpNetnsTest, DeviceFetchesAndPutsOnPort69) {
  std::string root = dir.Path() + "Config/Temp/";
  ASSERT_TRUE(MakeDirs(root));
  server = std::make_unique<TvTFTPServer>();  // port 69, any address, as in the program
  server->SetTiming(500, 3);
  int32_t last = 0;
  server->SetCallback([&](const TvTFTPMsg* m, bool*) {
    if (m->Status == kTftpDone || m->Status < 0) last = m->Status;
  });
  server->Start(root);
  EXPECT_EQ(server->Port(), 69);

  // The port is taken now: a second server fails the way the main window reports.
  TvTFTPServer second;
  EXPECT_THROW(second.Start(root), Exception);

  std::string image(300000, 'i');
  WriteText(root + "fw.img", image);
  // Announced by text here and by number for the upload; both name the device's end of the pair.
  ASSERT_TRUE(server->Announce("192.0.2.2", "fw.img", TftpDirection::DeviceReads));
  ChildResult get =
      OnDevice({"curl", "-sS", "--tftp-no-options", "-o",
                QString::fromStdString(dir.Path() + "fetched"), "tftp://192.0.2.1/fw.img"});
  EXPECT_EQ(get.exitCode, 0) << get.output;
  EXPECT_TRUE(PumpUntil([&] { return last != 0; }));
  EXPECT_EQ(last, kTftpDone);
  EXPECT_TRUE(ReadText(dir.Path() + "fetched") == image);

  // Without this the wait below would end at once on the status of the fetch.
  last = 0;
  WriteText(dir.Path() + "upload", "ssid=lab\n");
  ASSERT_TRUE(server->Announce(kDeviceAddr, "AABBCCDDEEFF.RD", TftpDirection::DeviceWrites));
  ChildResult put = OnDevice({"tftp", "-m", "octet", "192.0.2.1", "-c", "put",
                              QString::fromStdString(dir.Path() + "upload"), "AABBCCDDEEFF.RD"});
  EXPECT_EQ(put.exitCode, 0) << put.output;
  EXPECT_TRUE(PumpUntil([&] { return last != 0; }));
  EXPECT_EQ(last, kTftpDone);
  EXPECT_EQ(ReadText(root + "AABBCCDDEEFF.RD"), "ssid=lab\n");

  PumpUntil([&] { return !server->HasSession(); });
  server->Stop();
}
}  // namespace
