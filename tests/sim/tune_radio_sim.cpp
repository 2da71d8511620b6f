// A simulated MZ410 radio in its adjustment mode, for the end-to-end tests of
// the tuning program. It opens a pseudo-terminal pair and links the program's
// side to a path (or serves a device it is given), then plays the radio: it
// answers the hello, reads and writes of its 48-byte adjustment memory, the
// live register and working-address commands, and the squelch reading. Every
// command line it receives is appended to a log, one line each, without SOH
// and CR ("18", "140000", "11000A42"), so a test can check what the radio saw.
//
//   tune_radio_sim (--link PATH | --device PATH) [--log FILE]
//                  [--fault none|silent|garbage|slow|nak|echo-only|silent-writes]
//                  [--delay-ms N] [--fault-on CC] [--fault-from N]
//                  [--fault-count N] [--echo] [--memory HEX96] [--reading HH]
//                  [--seed N]
//
// Faults: silent never answers; garbage answers with a line of junk (drawn
// from --seed, default 410); slow answers correctly after --delay-ms
// (default 1500); nak refuses with NAK. Two more are ways a sound radio may
// take its writes (every command but the hello "18" and the readings "14"
// and "52"): echo-only sends the line back and never acknowledges it,
// silent-writes makes the write without a word.
// The fault hits every command line unless narrowed: --fault-on to lines of
// command CC ("11"), --fault-from to the N-th line received and after (from
// 1), --fault-count to the first N lines it would hit. --echo sends each
// command line back before its answer, as some radios do. It runs until
// SIGTERM or SIGINT and then removes its link.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

volatile sig_atomic_t stopRequested = 0;
void OnStop(int) { stopRequested = 1; }

enum class Fault { None, Silent, Garbage, Slow, Nak, EchoOnly, SilentWrites };

struct Options {
  std::string link;
  std::string device;
  std::string log;
  Fault fault = Fault::None;
  std::string faultOn;
  long faultFrom = 1;
  long faultCount = -1;  // no limit
  int delayMs = 1500;
  bool echo = false;
  std::string memory;
  std::string reading = "5A";
  unsigned seed = 410;
};

// One character at 9600 baud with a start bit, 8 data bits and 2 stop bits.
constexpr auto CharacterTime = std::chrono::microseconds(11 * 1000000 / 9600);

constexpr char Hex[] = "0123456789ABCDEF";

bool IsWrite(const std::string& line) {
  const std::string command = line.substr(0, 2);
  return command != "18" && command != "14" && command != "52";
}

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "tune_radio_sim: %s\nusage: tune_radio_sim (--link PATH | --device PATH) [--log FILE] "
               "[--fault none|silent|garbage|slow|nak|echo-only|silent-writes] [--delay-ms N] [--fault-on CC] "
               "[--fault-from N] [--fault-count N] [--echo] [--memory HEX96] [--reading HH] [--seed N]\n",
               why);
  std::exit(2);
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

bool ParseHex(const std::string& text, std::size_t at, std::size_t digits, int& value) {
  if (text.size() < at + digits) return false;
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int d = HexValue(text[at + i]);
    if (d < 0) return false;
    value = value * 16 + d;
  }
  return true;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value for " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--link") o.link = value();
    else if (arg == "--device") o.device = value();
    else if (arg == "--log") o.log = value();
    else if (arg == "--delay-ms") o.delayMs = std::atoi(value().c_str());
    else if (arg == "--fault-on") o.faultOn = value();
    else if (arg == "--fault-from") o.faultFrom = std::atol(value().c_str());
    else if (arg == "--fault-count") o.faultCount = std::atol(value().c_str());
    else if (arg == "--echo") o.echo = true;
    else if (arg == "--memory") o.memory = value();
    else if (arg == "--reading") o.reading = value();
    else if (arg == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    else if (arg == "--fault") {
      const std::string f = value();
      if (f == "none") o.fault = Fault::None;
      else if (f == "silent") o.fault = Fault::Silent;
      else if (f == "garbage") o.fault = Fault::Garbage;
      else if (f == "slow") o.fault = Fault::Slow;
      else if (f == "nak") o.fault = Fault::Nak;
      else if (f == "echo-only") o.fault = Fault::EchoOnly;
      else if (f == "silent-writes") o.fault = Fault::SilentWrites;
      else Usage("unknown fault");
    } else {
      Usage(("unknown option " + arg).c_str());
    }
  }
  if (o.link.empty() == o.device.empty()) Usage("give one of --link and --device");
  if (!o.memory.empty() && o.memory.size() != 96) Usage("--memory takes 96 hexadecimal digits");
  return o;
}

void MakeRaw(int fd) {
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) return;
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD | CSTOPB;
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  ::tcsetattr(fd, TCSANOW, &tio);
}

class Radio {
 public:
  explicit Radio(const Options& o) : options_(o), seed_(o.seed) {
    // Three bands of factory adjustment: MIC 8, B4 20h, LIM 10h, BAL 0Fh,
    // TONE 3, TXPWR 40h, and a squelch byte in band 1.
    static constexpr std::uint8_t Band[16] = {0x12, 0x34, 0x56, 0x08, 0x20, 0x10, 0x0F, 0x00,
                                              0x00, 0x03, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (int b = 0; b < 3; ++b) {
      for (int k = 0; k < 16; ++k) memory_[static_cast<std::size_t>(16 * b + k)] = Band[k];
    }
    memory_[0x0F] = 0x44;
    for (std::size_t i = 0; i + 1 < o.memory.size() && i / 2 < memory_.size(); i += 2) {
      int v = 0;
      if (!ParseHex(o.memory, i, 2, v)) Usage("--memory takes hexadecimal digits");
      memory_[i / 2] = static_cast<std::uint8_t>(v);
    }
  }

  // Whether the fault hits this command line: counts the lines as they come.
  bool FaultHits(const std::string& line) {
    ++received_;
    if (options_.fault == Fault::None || received_ < options_.faultFrom) return false;
    if ((options_.fault == Fault::EchoOnly || options_.fault == Fault::SilentWrites) && !IsWrite(line)) return false;
    if (!options_.faultOn.empty() && line.rfind(options_.faultOn, 0) != 0) return false;
    if (options_.faultCount >= 0 && hits_ >= options_.faultCount) return false;
    ++hits_;
    return true;
  }

  // What the radio sends back for one command line (without SOH and CR);
  // faulty when the fault hits the line.
  std::string Answer(const std::string& line, bool faulty) {
    if (faulty && options_.fault == Fault::Silent) return "";
    if (faulty && options_.fault == Fault::Garbage) return Junk();
    if (faulty && options_.fault == Fault::Nak) return "\x15";
    std::string answer;
    const bool taken = faulty && (options_.fault == Fault::EchoOnly || options_.fault == Fault::SilentWrites);
    const std::string command = line.substr(0, 2);
    int address = 0;
    int value = 0;
    if (command == "14" && ParseHex(line, 2, 4, address)) {
      answer = "\x01" "14";
      for (int k = 0; k < 16; ++k) {
        const std::uint8_t b = memory_[static_cast<std::size_t>((address + k) % 48)];
        answer += Hex[b >> 4];
        answer += Hex[b & 15];
      }
      answer += '\r';
    } else if (command == "11" && ParseHex(line, 2, 4, address) && ParseHex(line, 6, 2, value) && address < 48) {
      memory_[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
      answer = "\x06";
    } else if (command == "11") {
      answer = "\x15";  // a write it can't make sense of
    } else if (command == "52") {
      answer = "\x01" "52" + options_.reading + "\r";
    } else {
      answer = "\x06";
    }
    // The write is made all the same: only its answer differs.
    if (taken) return options_.fault == Fault::EchoOnly ? "\x01" + line + "\r" : "";
    return answer;
  }

 private:
  std::string Junk() {
    static constexpr char Noise[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ?%#&*@!";
    std::string junk = "\x01";
    for (int i = 0; i < 40; ++i) {
      seed_ = seed_ * 1103515245u + 12345u;
      junk += Noise[(seed_ >> 16) % (sizeof Noise - 1)];
    }
    return junk + "\r";
  }

  const Options& options_;
  long received_ = 0;
  long hits_ = 0;
  std::array<std::uint8_t, 48> memory_{};
  unsigned seed_;
};

void SendPaced(int fd, const std::string& bytes) {
  for (char ch : bytes) {
    if (stopRequested) return;
    std::this_thread::sleep_for(CharacterTime);
    while (::write(fd, &ch, 1) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  ::sigaction(SIGTERM, &stop, nullptr);
  ::sigaction(SIGINT, &stop, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  int fd = -1;
  int heldSlave = -1;
  std::string programSide;
  if (!options.device.empty()) {
    fd = ::open(options.device.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
      std::perror(options.device.c_str());
      return 1;
    }
    MakeRaw(fd);
    programSide = options.device;
  } else {
    fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
      std::perror("pseudo-terminal");
      return 1;
    }
    programSide = ::ptsname(fd);
    // Keep the program's side open ourselves, so that the line stays up while
    // the program closes and opens the port; set it raw before it is used.
    heldSlave = ::open(programSide.c_str(), O_RDWR | O_NOCTTY);
    if (heldSlave >= 0) MakeRaw(heldSlave);
    ::unlink(options.link.c_str());
    if (::symlink(programSide.c_str(), options.link.c_str()) != 0) {
      std::perror(options.link.c_str());
      return 1;
    }
  }

  FILE* log = options.log.empty() ? nullptr : std::fopen(options.log.c_str(), "a");
  Radio radio(options);
  std::printf("ready %s\n", programSide.c_str());
  std::fflush(stdout);

  std::string pending;
  while (!stopRequested) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 100);
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
      const std::string raw = pending.substr(0, cr + 1);
      pending.erase(0, cr + 1);
      const std::size_t soh = raw.find('\x01');
      if (soh == std::string::npos) continue;  // noise on the line, not a command
      const std::string line = raw.substr(soh + 1, raw.size() - soh - 2);
      if (log != nullptr) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fflush(log);
      }
      const bool faulty = radio.FaultHits(line);
      std::string answer = radio.Answer(line, faulty);
      if (answer.empty()) continue;
      if (options.echo) answer = raw.substr(soh) + answer;
      if (faulty && options.fault == Fault::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
      SendPaced(fd, answer);
    }
    if (pending.size() > 4096) pending.clear();
  }

  if (log != nullptr) std::fclose(log);
  if (!options.link.empty()) ::unlink(options.link.c_str());
  if (heldSlave >= 0) ::close(heldSlave);
  ::close(fd);
  return 0;
}
