// A simulated MZ417T radio in programming mode, on a pseudo-terminal pair.
//
// The radio's side of the programming line: it echoes every read request line
// before its answer, answers "12" with one byte and "14" with one block,
// acknowledges CAN and every "13" block write with ACK, takes "11" byte writes
// without an answer, and keeps its 2 KB memory (model bytes, serial block,
// image, protection area). It is written from the line's description alone and
// shares nothing with the programming software, so that a misreading on one
// side does not hide on the other.
//
//   radio_sim [options]
//
// The slave side of the pair is what the program opens; its path is printed
// on the first line of standard output (and linked from --link PATH).
//
// Options:
//   --link PATH          also make PATH a symbolic link to the slave
//   --load FILE          start from a memory dump (format as --dump)
//   --dump FILE          keep FILE up to date with the memory: 128 lines of 32
//                        hex digits, addresses 0000-07FF, rewritten after
//                        every write
//   --stats FILE         keep FILE up to date with counters (key=value lines)
//   --poke ADDR=HEX      set bytes from ADDR (hex) on, before starting
//   --serial HHHHHH      serial block bytes 1-3 (default 123456; a loaded
//                        memory keeps its own unless this is given)
//   --model HH:HH        bytes at 001F and 0028 (default 41:21; likewise)
//   --baud N             pace both directions as an N baud line, 10 bits a
//                        character (default 0: no pacing)
//   --slow MS            wait MS before each answer
//   --fault KIND         misbehave once --after blocks have been answered:
//                          silent    answer nothing
//                          garbage   answer noise of the same length
//                          partial   answer the first half of each answer
//                          short     answer lines too short for their command
//                          nak       refuse every write (CAN and "13")
//                          stray-nak send a NAK after every answer
//                          drop      hang up the line (the device goes away)
//   --after N            blocks ("13" or "14") answered before the fault (0)
//   --fault-count M      the fault lasts for M commands, then the radio is
//                        sound again (default: for good)
//   --nak-block K        refuse the write of block K (1-124) with NAK
//   --exit-on-stdin-eof  end when standard input closes (for a parent test)
//
// SIGTERM or SIGINT end it after the dump and stats files are written.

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
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr char SOH = 0x01;
constexpr char CR = 0x0D;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char CAN = 0x18;

constexpr int MemorySize = 0x800;
constexpr int FirstBlockAddress = 0x40;
constexpr int LastBlockAddress = 0x7F0;

enum class Fault { None, Silent, Garbage, Partial, Short, Nak, StrayNak, Drop };

struct Options {
  std::string link;
  std::string load;
  std::string dump;
  std::string stats;
  std::vector<std::pair<int, std::string>> pokes;
  std::string serial = "123456";
  int model1 = 0x41;
  int model2 = 0x21;
  bool serialGiven = false;
  bool modelGiven = false;
  int baud = 0;
  int slowMs = 0;
  Fault fault = Fault::None;
  int after = 0;
  int faultCount = -1;
  int nakBlock = 0;
  bool exitOnStdinEof = false;
};

volatile sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

[[noreturn]] void Die(const std::string& why) {
  std::cerr << "radio_sim: " << why << "\n";
  std::exit(2);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Upper-case hex digits only: that is what the line carries.
bool IsLineHex(const std::string& s) {
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return !s.empty();
}

int ParseHex(const std::string& s) {
  int v = 0;
  for (char c : s) {
    const int d = HexValue(c);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return s.empty() ? -1 : v;
}

std::string Hex2(int byte) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(byte >> 4) & 15], digits[byte & 15]};
}

Fault ParseFault(const std::string& s) {
  if (s == "silent") return Fault::Silent;
  if (s == "garbage") return Fault::Garbage;
  if (s == "partial") return Fault::Partial;
  if (s == "short") return Fault::Short;
  if (s == "nak") return Fault::Nak;
  if (s == "stray-nak") return Fault::StrayNak;
  if (s == "drop") return Fault::Drop;
  Die("unknown fault " + s);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) Die(std::string("missing value after ") + argv[i]);
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--link") o.link = value(i);
    else if (a == "--load") o.load = value(i);
    else if (a == "--dump") o.dump = value(i);
    else if (a == "--stats") o.stats = value(i);
    else if (a == "--poke") {
      const std::string v = value(i);
      const auto eq = v.find('=');
      if (eq == std::string::npos) Die("--poke wants ADDR=HEX");
      const int addr = ParseHex(v.substr(0, eq));
      const std::string bytes = v.substr(eq + 1);
      if (addr < 0 || bytes.empty() || bytes.size() % 2 != 0 || !IsLineHex(bytes)) Die("bad --poke " + v);
      o.pokes.emplace_back(addr, bytes);
    } else if (a == "--serial") {
      o.serial = value(i);
      if (o.serial.size() != 6 || !IsLineHex(o.serial)) Die("--serial wants 6 hex digits");
      o.serialGiven = true;
    } else if (a == "--model") {
      const std::string v = value(i);
      if (v.size() != 5 || v[2] != ':') Die("--model wants HH:HH");
      o.model1 = ParseHex(v.substr(0, 2));
      o.model2 = ParseHex(v.substr(3, 2));
      if (o.model1 < 0 || o.model2 < 0) Die("--model wants HH:HH");
      o.modelGiven = true;
    } else if (a == "--baud") o.baud = std::stoi(value(i));
    else if (a == "--slow") o.slowMs = std::stoi(value(i));
    else if (a == "--fault") o.fault = ParseFault(value(i));
    else if (a == "--after") o.after = std::stoi(value(i));
    else if (a == "--fault-count") o.faultCount = std::stoi(value(i));
    else if (a == "--nak-block") o.nakBlock = std::stoi(value(i));
    else if (a == "--exit-on-stdin-eof") o.exitOnStdinEof = true;
    else Die("unknown option " + a);
  }
  return o;
}

// The line: characters sent by the program are taken as arrived once a
// paced line would have delivered them, and the radio's answers leave at the
// same pace, so that timings measured against this radio are a real line's.
class Line {
 public:
  Line(int master, int baud) : master_(master) {
    if (baud > 0) charTime_ = nanoseconds(10'000'000'000LL / baud);
  }

  // Reads what the pty has; false when the far side is gone for good.
  void Receive() {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) {
        const auto now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
          inAt_ = std::max(inAt_, now) + charTime_;
          in_.push_back({inAt_, buf[i]});
        }
        received_ += static_cast<std::uint64_t>(n);
        continue;
      }
      // EIO: no one has the slave open at the moment; EAGAIN: nothing more.
      return;
    }
  }

  // The next character whose arrival time has come.
  std::optional<char> NextArrived() {
    if (in_.empty() || in_.front().at > Clock::now()) return std::nullopt;
    const char c = in_.front().c;
    in_.pop_front();
    return c;
  }

  void Send(const std::string& text, nanoseconds delay) {
    const auto start = Clock::now() + delay;
    for (char c : text) {
      outAt_ = std::max(outAt_, start) + charTime_;
      out_.push_back({outAt_, c});
    }
  }

  // Writes every character whose time has come (as one write when they are
  // due together).
  void Flush() {
    const auto now = Clock::now();
    std::string due;
    while (!out_.empty() && out_.front().at <= now) {
      due.push_back(out_.front().c);
      out_.pop_front();
    }
    if (due.empty()) return;
    std::size_t done = 0;
    while (done < due.size()) {
      const ssize_t n = ::write(master_, due.data() + done, due.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        sent_ += static_cast<std::uint64_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The slave's input is full or nobody reads it: keep the rest for later.
      for (std::size_t i = due.size(); i > done; --i) out_.push_front({now, due[i - 1]});
      return;
    }
  }

  bool OutputPending() const { return !out_.empty(); }

  // Time until the next thing is due, or nullopt when nothing is scheduled.
  std::optional<nanoseconds> NextDue() const {
    std::optional<Clock::time_point> t;
    if (!in_.empty()) t = in_.front().at;
    if (!out_.empty() && (!t || out_.front().at < *t)) t = out_.front().at;
    if (!t) return std::nullopt;
    const auto d = *t - Clock::now();
    return d.count() > 0 ? std::chrono::duration_cast<nanoseconds>(d) : nanoseconds(0);
  }

  std::uint64_t received() const { return received_; }
  std::uint64_t sent() const { return sent_; }

 private:
  struct Timed {
    Clock::time_point at;
    char c;
  };
  int master_;
  nanoseconds charTime_{0};
  std::deque<Timed> in_;
  std::deque<Timed> out_;
  Clock::time_point inAt_{};
  Clock::time_point outAt_{};
  std::uint64_t received_ = 0;
  std::uint64_t sent_ = 0;
};

class Radio {
 public:
  Radio(const Options& o, Line& line) : o_(o), line_(line) {
    memory_.fill(0xFF);
    for (int a = 0; a < FirstBlockAddress; ++a) memory_[a] = 0x00;
    // A loaded memory brings its own model bytes and serial number unless
    // they are given as well.
    if (!o.load.empty()) Load(o.load);
    if (o.load.empty() || o.modelGiven) {
      memory_[0x1F] = static_cast<std::uint8_t>(o.model1);
      memory_[0x28] = static_cast<std::uint8_t>(o.model2);
    }
    if (o.load.empty() || o.serialGiven) {
      for (int i = 0; i < 3; ++i) memory_[0x31 + i] = static_cast<std::uint8_t>(ParseHex(o.serial.substr(2 * i, 2)));
    }
    for (const auto& [addr, bytes] : o.pokes) {
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int a = addr + static_cast<int>(i / 2);
        if (a < MemorySize) memory_[a] = static_cast<std::uint8_t>(ParseHex(bytes.substr(i, 2)));
      }
    }
    SaveDump();
    SaveStats();
  }

  // One character has arrived from the program.
  void Take(char c) {
    if (inLine_) {
      if (c == CR) {
        inLine_ = false;
        Command(lineText_);
        return;
      }
      if (c == SOH) {  // a new line starts before the old one ended
        ++junk_;
        lineText_.clear();
        return;
      }
      lineText_.push_back(c);
      if (lineText_.size() > 80) {  // no command is that long
        ++junk_;
        inLine_ = false;
      }
      return;
    }
    if (c == SOH) {
      inLine_ = true;
      lineText_.clear();
    } else if (c == CAN) {
      Cancel();
    } else {
      ++junk_;
    }
  }

  bool dropRequested() const { return dropNow_; }

  void SaveDump() const {
    if (o_.dump.empty()) return;
    std::ostringstream out;
    for (int a = 0; a < MemorySize; a += 16) {
      for (int i = 0; i < 16; ++i) out << Hex2(memory_[a + i]);
      out << "\n";
    }
    WriteAtomically(o_.dump, out.str());
  }

  void SaveStats() const {
    if (o_.stats.empty()) return;
    std::ostringstream out;
    out << "received=" << line_.received() << "\n"
        << "sent=" << line_.sent() << "\n"
        << "cans=" << cans_ << "\n"
        << "block_writes=" << blockWrites_ << "\n"
        << "block_reads=" << blockReads_ << "\n"
        << "byte_reads=" << byteReads_ << "\n"
        << "byte_writes=" << byteWrites_ << "\n"
        << "naks=" << naks_ << "\n"
        << "junk=" << junk_ << "\n"
        << "protocol_errors=" << protocolErrors_ << "\n";
    WriteAtomically(o_.stats, out.str());
  }

 private:
  static void WriteAtomically(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
      std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
      f << text;
    }
    std::rename(tmp.c_str(), path.c_str());
  }

  void Load(const std::string& path) {
    std::ifstream f(path);
    if (!f) Die("cannot read " + path);
    std::string row;
    int a = 0;
    while (a < MemorySize && std::getline(f, row)) {
      if (row.size() < 32 || !IsLineHex(row.substr(0, 32))) Die("bad dump line in " + path);
      for (int i = 0; i < 16; ++i) memory_[a + i] = static_cast<std::uint8_t>(ParseHex(row.substr(2 * i, 2)));
      a += 16;
    }
  }

  bool FaultActive() const {
    return o_.fault != Fault::None && blocksAnswered_ >= o_.after &&
           (o_.faultCount < 0 || faultyCommands_ < o_.faultCount);
  }

  // Counts a command the fault spoiled, once the command is handled.
  class FaultyCommand {
   public:
    explicit FaultyCommand(Radio& r) : r_(r), active_(r.FaultActive()) {}
    ~FaultyCommand() {
      if (active_) ++r_.faultyCommands_;
    }

   private:
    Radio& r_;
    bool active_;
  };

  nanoseconds Delay() const { return std::chrono::milliseconds(o_.slowMs); }

  // An answer as the fault, if any, makes it.
  void Answer(const std::string& text, bool isLine) {
    if (!FaultActive()) {
      line_.Send(text, Delay());
      return;
    }
    switch (o_.fault) {
      case Fault::Silent:
      case Fault::Drop:
        return;
      case Fault::Garbage: {
        std::string noise;
        for (std::size_t i = 0; i < text.size(); ++i) {
          seed_ = seed_ * 1103515245u + 12345u;
          noise.push_back(static_cast<char>(0x20 + (seed_ >> 16) % 0x5F));
        }
        line_.Send(noise, Delay());
        return;
      }
      case Fault::Partial:
        line_.Send(text.substr(0, (text.size() + 1) / 2), Delay());
        return;
      case Fault::Short:
        if (isLine && text.size() > 6) {
          line_.Send(text.substr(0, text.size() / 3) + CR, Delay());
        } else {
          line_.Send(text, Delay());
        }
        return;
      case Fault::StrayNak:
        line_.Send(text + NAK, Delay());
        return;
      case Fault::Nak:
        line_.Send(text == std::string(1, ACK) ? std::string(1, NAK) : text, Delay());
        return;
      case Fault::None:
        return;
    }
  }

  void CountBlock() {
    ++blocksAnswered_;
    if (o_.fault == Fault::Drop && blocksAnswered_ >= o_.after) dropNow_ = true;
  }

  void Cancel() {
    FaultyCommand counted(*this);
    ++cans_;
    writeOpen_ = true;
    if (FaultActive() && o_.fault == Fault::Drop) {
      dropNow_ = true;
      return;
    }
    Answer(std::string(1, ACK), false);
    SaveStats();
  }

  void Nak() {
    ++naks_;
    line_.Send(std::string(1, NAK), Delay());
  }

  void Command(const std::string& text) {
    FaultyCommand counted(*this);
    if (FaultActive() && o_.fault == Fault::Drop) {
      dropNow_ = true;
      return;
    }
    const std::string cmd = text.substr(0, 2);
    const int addr = text.size() >= 6 && IsLineHex(text.substr(2, 4)) ? ParseHex(text.substr(2, 4)) : -1;
    if (addr < 0 || addr >= MemorySize) {
      ++protocolErrors_;
      SaveStats();
      return;
    }
    const std::string echo = std::string(1, SOH) + text.substr(0, 6) + CR;
    if (cmd == "12" && text.size() == 6) {
      ++byteReads_;
      Answer(echo, true);
      Answer(std::string(1, SOH) + "12" + Hex2(memory_[addr]) + CR, true);
    } else if (cmd == "14" && text.size() == 6) {
      ++blockReads_;
      std::string data;
      for (int i = 0; i < 16; ++i) data += Hex2(memory_[(addr + i) % MemorySize]);
      Answer(echo, true);
      Answer(std::string(1, SOH) + "14" + data + CR, true);
      CountBlock();
    } else if (cmd == "13") {
      const std::string data = text.substr(6);
      const int block = (addr - FirstBlockAddress) / 16 + 1;
      const bool wellFormed = text.size() == 38 && IsLineHex(data) && addr % 16 == 0 &&
                              addr >= FirstBlockAddress && addr <= LastBlockAddress;
      if (!wellFormed || !writeOpen_) {
        ++protocolErrors_;
        Nak();
      } else if (o_.nakBlock == block) {
        Nak();
      } else if (FaultActive() && o_.fault == Fault::Nak) {
        Nak();
      } else {
        for (int i = 0; i < 16; ++i) memory_[addr + i] = static_cast<std::uint8_t>(ParseHex(data.substr(2 * i, 2)));
        ++blockWrites_;
        Answer(std::string(1, ACK), false);
        SaveDump();
      }
      CountBlock();
    } else if (cmd == "11") {
      const std::string value = text.substr(6);
      if (!writeOpen_ || value.empty() || value.size() > 2 || !IsLineHex(value)) {
        ++protocolErrors_;
      } else if (!FaultActive() || (o_.fault != Fault::Silent && o_.fault != Fault::Nak)) {
        memory_[addr] = static_cast<std::uint8_t>(ParseHex(value));
        ++byteWrites_;
        SaveDump();
      }
    } else {
      ++protocolErrors_;
    }
    SaveStats();
  }

  const Options& o_;
  Line& line_;
  std::array<std::uint8_t, MemorySize> memory_{};
  bool inLine_ = false;
  std::string lineText_;
  bool writeOpen_ = false;
  bool dropNow_ = false;
  int blocksAnswered_ = 0;
  int faultyCommands_ = 0;
  unsigned seed_ = 12345;
  std::uint64_t cans_ = 0, blockWrites_ = 0, blockReads_ = 0, byteReads_ = 0, byteWrites_ = 0, naks_ = 0,
                junk_ = 0, protocolErrors_ = 0;
};

void MakeRaw(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  ::signal(SIGPIPE, SIG_IGN);
  struct sigaction sa{};
  sa.sa_handler = OnStopSignal;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) Die("no pseudo-terminal");
  const std::string slavePath = ::ptsname(master);
  // Held open here so that the line stays up between the program's opens, and
  // raw from the start so that nothing is echoed before the program sets it.
  int keeper = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY);
  if (keeper < 0) Die("cannot open " + slavePath);
  MakeRaw(keeper);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  if (!options.link.empty()) {
    ::unlink(options.link.c_str());
    if (::symlink(slavePath.c_str(), options.link.c_str()) != 0) Die("cannot link " + options.link);
  }

  Line line(master, options.baud);
  Radio radio(options, line);
  std::cout << slavePath << std::endl;

  bool stdinOpen = options.exitOnStdinEof;
  while (!stopRequested) {
    std::array<pollfd, 2> fds{};
    fds[0] = {master, POLLIN, 0};
    fds[1] = {STDIN_FILENO, POLLIN, 0};
    const nfds_t count = stdinOpen ? 2 : 1;
    timespec ts{};
    timespec* timeout = nullptr;
    if (const auto due = line.NextDue()) {
      ts.tv_sec = static_cast<time_t>(due->count() / 1'000'000'000);
      ts.tv_nsec = static_cast<long>(due->count() % 1'000'000'000);
      timeout = &ts;
    } else {
      ts.tv_sec = 0;
      ts.tv_nsec = 50'000'000;  // look again now and then: the slave may have closed
      timeout = &ts;
    }
    const int ready = ::ppoll(fds.data(), count, timeout, nullptr);
    if (ready < 0 && errno != EINTR) Die(std::string("poll: ") + std::strerror(errno));
    if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
      char c;
      if (::read(STDIN_FILENO, &c, 1) <= 0) break;
    }
    line.Receive();
    while (const auto c = line.NextArrived()) {
      radio.Take(*c);
      if (radio.dropRequested()) break;
    }
    line.Flush();
    if (radio.dropRequested() && !line.OutputPending()) break;
  }

  radio.SaveDump();
  radio.SaveStats();
  // Hanging up: the program's next read or write finds the line gone.
  ::close(keeper);
  ::close(master);
  if (!options.link.empty()) ::unlink(options.link.c_str());
  return 0;
}
