// The terminal: raw mode, output, and keys as a PC keyboard delivers them
// through DOS.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <deque>

#include "platform/dos.h"
#include "platform/posix/standin.h"

namespace standin {

namespace {

// How long a lone Esc waits for the rest of an escape sequence.
const int ESCAPE_WAIT_MS = 60;

int terminal_fd = -1;            // the terminal whose mode zo changes
bool terminal_seen = false;
struct termios original_mode;
volatile sig_atomic_t raw_active = 0;

char output[8192];
size_t output_length = 0;

std::deque<int> pending_keys;    // translated bytes still to hand out
std::deque<int> pending_bytes;   // bytes read ahead from fd 0
bool input_ended = false;

void write_all(const char* data, size_t length)
{
    while (length > 0) {
        ssize_t done = write(1, data, length);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;  // nowhere to write to: the output is lost
        data += done;
        length -= static_cast<size_t>(done);
    }
}

void put_byte(char byte)
{
    if (output_length == sizeof output) flush_output();
    output[output_length++] = byte;
}

// One byte from fd 0: the byte, -1 when none came within WAIT_MS (a wait
// of -1 waits for ever), -2 when input has ended.
int next_byte(int wait_ms)
{
    if (!pending_bytes.empty()) {
        int byte = pending_bytes.front();
        pending_bytes.pop_front();
        return byte;
    }
    if (input_ended) return -2;
    for (;;) {
        if (wait_ms >= 0) {
            struct pollfd poll_fd = {0, POLLIN, 0};
            int ready = poll(&poll_fd, 1, wait_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return -1;
        }
        unsigned char byte;
        ssize_t got = read(0, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        input_ended = true;
        return -2;
    }
}

int scan_key(int scan)
{
    pending_keys.push_back(scan);
    return 0x00;
}

// The scan code of the key "ESC O FINAL" (and of the letter keys of
// "ESC [ FINAL"), or -1 for a key DOS does not have.
int ss3_scan(int final)
{
    switch (final) {
    case 'A': return 0x48;
    case 'B': return 0x50;
    case 'C': return 0x4D;
    case 'D': return 0x4B;
    case 'H': return 0x47;
    case 'F': return 0x4F;
    case 'P': return 0x3B;
    case 'Q': return 0x3C;
    case 'R': return 0x3D;
    case 'S': return 0x3E;
    default: return -1;
    }
}

// The scan code of the key "ESC [ PARAMS FINAL", or -1 for a key DOS does
// not have.
int csi_scan(const std::string& params, int final)
{
    if (final == 'Z') return 0x0F;  // Shift-Tab
    if (final != '~') return ss3_scan(final);
    int number = 0;
    for (char c : params) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > 100) return -1;
    }
    switch (number) {
    case 1: case 7: return 0x47;
    case 2: return 0x52;
    case 3: return 0x53;
    case 4: case 8: return 0x4F;
    case 5: return 0x49;
    case 6: return 0x51;
    case 11: case 12: case 13: case 14: case 15: return 0x3B + (number - 11);
    case 17: case 18: case 19: case 20: case 21: return 0x40 + (number - 17);
    default: return -1;
    }
}

// After ESC: the translated key, -1 for a sequence that stands for no DOS
// key (dropped whole), -2 when input ended inside it.
int escape_key()
{
    int second = next_byte(ESCAPE_WAIT_MS);
    if (second == -1 || second == -2) return 0x1B;
    if (second == 'O') {
        int final = next_byte(ESCAPE_WAIT_MS);
        if (final < 0) return -1;
        if (final == 'M') return 0x0D;  // Enter of the keypad
        int scan = ss3_scan(final);
        return scan < 0 ? -1 : scan_key(scan);
    }
    if (second != '[') {
        // Esc followed by an ordinary key (Alt and a key, or two keys).
        pending_bytes.push_front(second);
        return 0x1B;
    }
    std::string params;
    for (;;) {
        int byte = next_byte(ESCAPE_WAIT_MS);
        if (byte < 0) return -1;
        if (params.empty() && byte == '[') {
            // The Linux console's F1 to F5: ESC [ [ A to E.
            int letter = next_byte(ESCAPE_WAIT_MS);
            if (letter < 'A' || letter > 'E') return -1;
            return scan_key(0x3B + (letter - 'A'));
        }
        if (byte >= 0x40 && byte <= 0x7E) {
            int scan = csi_scan(params, byte);
            return scan < 0 ? -1 : scan_key(scan);
        }
        if (byte < 0x20 || params.size() >= 16) return -1;
        params += static_cast<char>(byte);
    }
}

}  // namespace

void flush_output()
{
    write_all(output, output_length);
    output_length = 0;
}

void terminal_raw()
{
    if (!terminal_seen) {
        terminal_seen = true;
        int fd = isatty(0) ? 0 : isatty(1) ? 1 : -1;
        if (fd >= 0 && tcgetattr(fd, &original_mode) == 0) terminal_fd = fd;
    }
    if (terminal_fd < 0 || raw_active) return;
    struct termios mode = original_mode;
    mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                           ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    if (tcsetattr(terminal_fd, TCSADRAIN, &mode) == 0) raw_active = 1;
}

bool terminal_is_raw()
{
    return raw_active != 0;
}

void terminal_restore()
{
    if (!raw_active) return;
    tcsetattr(terminal_fd, TCSADRAIN, &original_mode);
    raw_active = 0;
}

namespace {

const int GUARDED_SIGNALS[] = {SIGHUP, SIGINT,  SIGQUIT, SIGTERM, SIGILL,  SIGTRAP, SIGABRT,
                               SIGBUS, SIGFPE,  SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
                               SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};

void restore_and_die(int signal_number)
{
    if (raw_active) tcsetattr(terminal_fd, TCSANOW, &original_mode);
    raw_active = 0;
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

void install_signal_guards()
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    for (int signal_number : GUARDED_SIGNALS) sigaction(signal_number, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

int read_translated_key()
{
    for (;;) {
        if (!pending_keys.empty()) {
            int key = pending_keys.front();
            pending_keys.pop_front();
            return key;
        }
        int byte = next_byte(-1);
        if (byte < 0) return KEY_END;
        if (terminal_fd != 0) return byte;  // keys from a file or a pipe, as they are
        if (byte == 0x7F) return 0x08;
        if (byte == 0x00) return scan_key(0x03);  // Ctrl-@
        if (byte != 0x1B) return byte;
        int key = escape_key();
        if (key >= 0) return key;
    }
}

}  // namespace standin

using namespace standin;

int dos_read_key()
{
    flush_output();
    terminal_raw();
    return read_translated_key();
}

bool dos_key_waiting()
{
    flush_output();
    terminal_raw();
    if (!pending_keys.empty() || !pending_bytes.empty()) return true;
    if (input_ended) return false;
    struct pollfd poll_fd = {0, POLLIN, 0};
    if (poll(&poll_fd, 1, 0) <= 0) return false;
    // Read the byte ahead: at the end of a file, fd 0 polls ready for ever.
    int byte = next_byte(0);
    if (byte < 0) return false;
    pending_bytes.push_back(byte);
    return true;
}

void dos_console_out(uint8_t byte)
{
    terminal_raw();
    put_byte(static_cast<char>(byte));
}

void dos_write_stdout(const char* text)
{
    static int to_terminal = -1;
    if (to_terminal < 0) to_terminal = isatty(1) ? 1 : 0;
    for (const char* at = text; *at != '\0'; ++at) {
        // A file or a pipe receives host line ends.
        if (!to_terminal && at[0] == '\r' && at[1] == '\n') continue;
        put_byte(*at);
    }
}
