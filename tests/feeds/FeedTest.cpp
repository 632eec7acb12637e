// Feeds against real files, sockets, pseudo terminals and a broker.
#include <mosquitto.h>

#include "tests/feeds/FeedFixture.h"

namespace {

using std::string;

TEST(TcpFeed, ConnectsAgainAndKnowsWhatItLost) {
    KeepingSink sink;
    const string port = LocalSocket::FreePort();
    Feed feed(AddressOf("tcp://127.0.0.1:" + port), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    EXPECT_NE(sink.message.find("refused"), string::npos) << sink.message;
    const LocalSocket server(SOCK_STREAM, std::stoi(port));
    ASSERT_TRUE(server.IsBound());
    const int first = server.Accept();
    LocalSocket::SendAll(first, "1\n2\n3.");
    ASSERT_TRUE(sink.WaitForText("1\n2\n"));
    ::close(first);
    const int second = server.Accept();
    LocalSocket::SendAll(second, "4\n");
    ASSERT_TRUE(sink.WaitForText("1\n2\n4\n"));
    EXPECT_EQ(sink.lost, 1u);
    feed.Stop();
    EXPECT_EQ(sink.state, FeedState::Ended);
    ::close(second);
}

TEST(TcpFeed, TicksAndEndsWhileNothingComes) {
    KeepingSink sink;
    const LocalSocket server;
    Feed feed(AddressOf("tcp://localhost:" + server.Port()), sink);
    const int silent = server.Accept();
    EXPECT_TRUE(sink.WaitFor([&] { return sink.ticks >= 3 && sink.state == FeedState::Connected; }));
    feed.Stop();
    ::close(silent);
}

TEST(UdpFeed, TakesDatagramsAsWholeLines) {
    KeepingSink sink;
    const string port = LocalSocket::FreePort(SOCK_DGRAM);
    Feed feed(AddressOf("udp://:" + port), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Connected));
    const LocalSocket sender(SOCK_DGRAM);
    for (const char* const datagram : {"1", "2\n3\n", "", "4\n5"}) sender.SendTo(port, datagram);
    ASSERT_TRUE(sink.WaitForText("1\n2\n3\n4\n5\n"));
    // A second listener shares the port or says why not; the first goes on.
    EXPECT_EQ(sink.lost, 0u);
}

// Nothing is lost while the file is renamed and begun anew by a writer that does not look back, and a file
// that is emptied is read from its beginning.
TEST(FileFeed, FollowsAFileThatIsRotatedAndCut) {
    const TestFolder folder;
    KeepingSink sink;
    Feed feed(AddressOf(folder.Path("log.csv")), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    string wanted;
    for (int part = 0; part < 5; ++part) {
        const string lines = NumberedLines(part * 1000, part * 1000 + 1000);
        std::ofstream out(folder.Path("log.csv"), std::ios::app);
        out << lines.substr(0, 777) << std::flush;
        // The reader has to have seen a file before the next takes its name; the rest it finds behind the
        // name.
        ASSERT_TRUE(sink.WaitForText(wanted + lines.substr(0, lines.rfind('\n', 776) + 1)));
        for (std::size_t at = 777; at < lines.size(); at += 777) out << lines.substr(at, 777) << std::flush;
        wanted += lines;
        std::filesystem::rename(folder.Path("log.csv"), folder.Path("log." + std::to_string(part % 2)));
    }
    std::ofstream out(folder.Path("log.csv"), std::ios::app);
    out << "a\nb" << std::flush;
    ASSERT_TRUE(sink.WaitForText(wanted + "a\n"));
    std::filesystem::resize_file(folder.Path("log.csv"), 0);
    ASSERT_TRUE(sink.WaitFor([&] { return sink.lost == 1; }));
    out << "c\n" << std::flush;
    ASSERT_TRUE(sink.WaitForText(wanted + "a\nc\n"));
}

TEST(FileFeed, TellsWhatIsNoFile) {
    const TestFolder folder;
    KeepingSink sink;
    Feed feed(AddressOf(folder.Path("")), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Ended));
    EXPECT_EQ(sink.message, "this is a folder");
}

TEST(SerialFeed, ReadsAPortThatGoesAndComesBack) {
    EnsureFeedToolkit();
    const TestFolder folder;
    const std::vector<string> pair = {"socat", "pty,raw,echo=0,link=" + folder.Path("here"),
                                      "pty,raw,echo=0,link=" + folder.Path("there")};
    KeepingSink sink;
    Feed feed(AddressOf("serial:" + folder.Path("there") + "?baud=115200"), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    string wanted;
    for (int round = 0; round < 2; ++round) {
        Beside socat(pair);
        ASSERT_TRUE(sink.WaitForState(FeedState::Connected)) << sink.message;
        const string lines = NumberedLines(round * 100, round * 100 + 100);
        const int ticks = sink.ticks;
        // Behind the moment in which what comes would be taken for the rest of a line.
        ASSERT_TRUE(sink.WaitFor([&] { return sink.ticks > ticks + 1; }));
        {
            std::ofstream out(folder.Path("here"));
            out << lines;
        }
        wanted += lines;
        ASSERT_TRUE(sink.WaitForText(wanted));
        socat.End(SIGTERM);
        ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    }
    EXPECT_EQ(sink.lost, 0u);
}

class BrokerFeed : public testing::Test {
  protected:
    const string port = LocalSocket::FreePort();
    const TestFolder folder;

    std::vector<string> Broker() const {
        folder.Write("broker.conf", "listener " + port + " 127.0.0.1\nallow_anonymous true\nlog_dest none\n");
        return {"mosquitto", "-c", folder.Path("broker.conf")};
    }
    // Returns when the broker has it.
    void Publish(const string& topic, const string& payload) const {
        mosquitto_lib_init();
        mosquitto* const client = mosquitto_new(nullptr, true, nullptr);
        mosquitto_publish_callback_set(client,
                                       [](mosquitto* self, void*, int) { mosquitto_disconnect(self); });
        ASSERT_EQ(mosquitto_connect(client, "127.0.0.1", std::stoi(port), 60), MOSQ_ERR_SUCCESS);
        ASSERT_EQ(mosquitto_publish(client, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                    payload.data(), 1, false),
                  MOSQ_ERR_SUCCESS);
        EXPECT_EQ(mosquitto_loop_forever(client, 1000, 1), MOSQ_ERR_SUCCESS);
        mosquitto_destroy(client);
    }
};

TEST_F(BrokerFeed, TakesMessagesAndOutlivesTheBroker) {
    KeepingSink sink;
    Feed feed(AddressOf("mqtt://127.0.0.1:" + port + "/plant/+/level?qos=1"), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    string wanted;
    for (int round = 0; round < 2; ++round) {
        Beside broker(Broker());
        ASSERT_TRUE(sink.WaitForState(FeedState::Connected)) << sink.message;
        Publish("plant/a/level", "1.5");
        Publish("plant/a/other", "no");
        Publish("plant/b/level", "2\n3\n");
        wanted += "1.5\n2\n3\n";
        ASSERT_TRUE(sink.WaitForText(wanted));
        broker.End(SIGKILL);
        ASSERT_TRUE(sink.WaitForState(FeedState::Waiting));
    }
}

TEST_F(BrokerFeed, TakesAMillionLinesInOneMessage) {
    const Beside broker(Broker());
    KeepingSink sink;
    Feed feed(AddressOf("mqtt://127.0.0.1:" + port + "/all"), sink);
    ASSERT_TRUE(sink.WaitForState(FeedState::Connected));
    string lines;
    for (int i = 0; i < 1000000; ++i) lines += "1,2\n";
    Publish("all", lines);
    EXPECT_TRUE(sink.WaitFor([&] { return sink.text.size() == lines.size(); }));
    EXPECT_TRUE(sink.text == lines);
    EXPECT_EQ(sink.lost, 0u);
}

TEST_F(BrokerFeed, SaysWhatTheBrokerRefuses) {
    folder.Write("broker.conf", "listener " + port + " 127.0.0.1\nallow_anonymous false\nlog_dest none\n");
    const Beside broker({"mosquitto", "-c", folder.Path("broker.conf")});
    KeepingSink sink;
    Feed feed(AddressOf("mqtt://me:wrong@127.0.0.1:" + port + "/t"), sink);
    EXPECT_TRUE(sink.WaitFor([&] { return sink.message.find("the broker refuses") != string::npos; }))
        << sink.message;
    KeepingSink other;
    Feed malformed(AddressOf("mqtt://127.0.0.1:" + port + "/a/%23/b"), other);
    ASSERT_TRUE(other.WaitForState(FeedState::Ended));
    EXPECT_NE(other.message.find("is no topic"), string::npos);
}

}  // namespace
