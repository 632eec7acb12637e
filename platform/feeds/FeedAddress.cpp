#include "platform/feeds/FeedAddress.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

struct Form {
    const char* prefix;
    FeedKind kind;
    const char* usualPort;  // "": one has to be named
};
constexpr Form kForms[] = {
    {"tcp://", FeedKind::Tcp, ""},         {"udp://", FeedKind::Udp, ""},
    {"mqtt://", FeedKind::Broker, "1883"}, {"serial:", FeedKind::Serial, nullptr},
    {"file:", FeedKind::File, nullptr},
};

bool ReadWhole(std::string_view text, int least, int most, int& value) {
    int number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || number < least || number > most)
        return false;
    value = number;
    return true;
}

bool IsFrame(std::string_view text) {
    return text.size() == 3 && text[0] >= '5' && text[0] <= '8' &&
           std::string_view("NEO").find(text[1]) != std::string_view::npos &&
           (text[2] == '1' || text[2] == '2');
}

// What may stand behind the question mark: the addresses that take it, how it is read, what it may be.
struct Setting {
    const char* name;
    FeedKind kind;
    bool (*take)(FeedAddress&, std::string_view);
    const char* expected;
};
constexpr Setting kSettings[] = {
    {"baud", FeedKind::Serial,
     [](FeedAddress& a, std::string_view v) { return ReadWhole(v, 50, 20000000, a.baud); },
     "a rate such as 115200"},
    {"frame", FeedKind::Serial, [](FeedAddress& a, std::string_view v) { return a.frame = v, IsFrame(v); },
     "data bits, parity and stop bits such as 8N1"},
    {"flow", FeedKind::Serial,
     [](FeedAddress& a, std::string_view v) {
         a.flow = v;
         return v == "none" || v == "hardware" || v == "software";
     },
     "none, hardware or software"},
    {"qos", FeedKind::Broker,
     [](FeedAddress& a, std::string_view v) { return ReadWhole(v, 0, 1, a.quality); }, "0 or 1"},
};

// %2F and the like.
std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        const char* const digits = text.data() + i + 1;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
            plain += static_cast<char>(code);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

class Reader {
  public:
    Reader(std::string_view text, FeedAddress& address, std::string& fault)
        : text_(text), address_(address), fault_(fault) {}

    bool Read() {
        address_ = {};
        address_.shown = text_;
        if (text_.empty()) return Refuse("an address is expected");
        if (text_ == "-") {
            address_.kind = FeedKind::StandardInput;
            address_.shown = "standard input";
            return true;
        }
        const auto* const form = std::ranges::find_if(kForms, [&](const Form& each) {
            return text_.substr(0, std::string_view(each.prefix).size()) == each.prefix;
        });
        if (form == std::end(kForms)) return ReadPlainPath();
        address_.kind = form->kind;
        auto rest = text_.substr(std::string_view(form->prefix).size());
        if (form->kind == FeedKind::File) {
            address_.path = rest;
            return !rest.empty() || Refuse("the path of a file is expected behind file:");
        }
        const auto mark = rest.find('?');
        if (mark != std::string_view::npos && !ReadSettings(rest.substr(mark + 1))) return false;
        rest = rest.substr(0, mark);
        if (form->kind != FeedKind::Serial) return ReadAuthority(rest, *form);
        address_.path = rest;
        return !rest.empty() || Refuse("the port's device is expected, as in serial:/dev/ttyUSB0?baud=9600");
    }

  private:
    bool Refuse(const std::string& why) {
        fault_ = address_.shown + (address_.shown.empty() ? "" : ": ") + why;
        return false;
    }

    bool ReadPlainPath() {
        const auto scheme = text_.find("://");
        if (scheme != std::string_view::npos && text_.find('/') > scheme)
            return Refuse("there is no such kind of source; known are\n" + std::string(FeedAddressForms()));
        address_.path = text_;
        return true;
    }

    bool ReadSettings(std::string_view text) {
        while (!text.empty()) {
            const auto end = std::min(text.find('&'), text.size());
            const auto setting = text.substr(0, end);
            const auto name = setting.substr(0, setting.find('='));
            const auto value = setting.substr(std::min(name.size() + 1, setting.size()));
            const auto* const known = std::ranges::find_if(kSettings, [&](const Setting& each) {
                return each.kind == address_.kind && each.name == name;
            });
            if (known == std::end(kSettings)) return RefuseSetting(name);
            if (!known->take(address_, value))
                return Refuse(std::string(name) + "=" + std::string(value) + ": expected " + known->expected);
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        return true;
    }

    bool RefuseSetting(std::string_view name) {
        std::string known;
        for (const Setting& each : kSettings)
            if (each.kind == address_.kind) known += (known.empty() ? "" : ", ") + std::string(each.name);
        return Refuse("there is no setting \"" + std::string(name) + "\" here" +
                      (known.empty() ? "" : "; known are " + known));
    }

    // user:password@host:port/topic
    bool ReadAuthority(std::string_view text, const Form& form) {
        const auto slash = std::min(text.find('/'), text.size());
        std::string_view authority = text.substr(0, slash);
        if (slash < text.size()) address_.path = Unescaped(text.substr(slash + 1));
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            const auto login = authority.substr(0, at);
            const auto colon = std::min(login.find(':'), login.size());
            address_.user = Unescaped(login.substr(0, colon));
            if (colon < login.size()) {
                address_.password = Unescaped(login.substr(colon + 1));
                const auto begin = static_cast<std::size_t>(login.data() + colon - text_.data());
                address_.shown.erase(begin, login.size() - colon);
            }
            authority.remove_prefix(at + 1);
        }
        // An address with colons of its own stands in brackets.
        const auto bracket = authority.find(']');
        const auto colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
        auto host = authority.substr(0, colon);
        if (!host.empty() && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        address_.host = host;
        address_.port = colon == std::string_view::npos ? form.usualPort : authority.substr(colon + 1);
        return CheckAuthority(form);
    }

    bool CheckAuthority(const Form& form) {
        int number = 0;
        if (!ReadWhole(address_.port, 1, 65535, number))
            return Refuse(
                "a port from 1 to 65535 is expected, as in " + std::string(form.prefix) +
                (address_.host.empty() && form.kind != FeedKind::Udp ? "localhost" : address_.host) +
                ":9000");
        if (address_.host.empty() && form.kind != FeedKind::Udp)
            return Refuse("the name of a host is missing");
        const bool broker = form.kind == FeedKind::Broker;
        if (broker && address_.path.empty())
            return Refuse("a topic is expected, as in mqtt://" + address_.host + "/plant/+/level");
        if (!broker && !address_.path.empty()) return Refuse("nothing is expected behind the port");
        if (!broker && !address_.user.empty()) return Refuse("no user name is expected here");
        return true;
    }

    std::string_view text_;
    FeedAddress& address_;
    std::string& fault_;
};

}  // namespace

bool ReadFeedAddress(std::string_view text, FeedAddress& address, std::string& fault) {
    return Reader(text, address, fault).Read();
}

const char* FeedAddressForms() {
    return "  PATH                         a file that grows, is cut or is replaced (also file:PATH)\n"
           "  tcp://HOST:PORT              lines that a server sends\n"
           "  udp://:PORT                  datagrams of lines; udp://GROUP:PORT joins a multicast group\n"
           "  serial:DEVICE?baud=115200    a serial port; also &frame=8N1 &flow=none, hardware or software\n"
           "  mqtt://HOST/TOPIC?qos=1      messages of a broker; also mqtt://USER:PASSWORD@HOST:PORT/TOPIC\n"
           "  -                            standard input";
}
