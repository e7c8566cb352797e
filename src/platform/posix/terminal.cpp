// The terminal: raw mode, output, keys as a PC keyboard delivers them
// through DOS, the terminal's size, and stopping and continuing.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <sys/ioctl.h>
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
struct termios raw_mode;
volatile sig_atomic_t raw_active = 0;
// Set by the signal handlers: the terminal changed its size, or zo was
// continued after a stop; the screen is to be drawn anew.
volatile sig_atomic_t redraw_due = 0;
// zo was raw when it stopped, and is to be raw again when it continues.
volatile sig_atomic_t raw_on_continue = 0;

char output[8192];
size_t output_length = 0;

// zo draws on the terminal's alternate screen, so that the shell's own
// screen is left as it was; programs zo starts write on the normal one.
const char ALTERNATE_ON[] = "\x1b[?1049h";
const char ALTERNATE_OFF[] = "\x1b[?1049l";
volatile sig_atomic_t alternate_active = 0;
// What zo itself wrote on the normal screen (PAUSE after a program) ends
// in the middle of a line.
bool normal_line_open = false;

// The terminal's cursor: hidden at the listing, shown at a prompt and while
// a program runs (as zo asks through dos_cursor_visible), and shown at
// every end. CURSOR_HIDDEN is what the terminal was last told.
const char CURSOR_HIDE[] = "\x1b[?25l";
const char CURSOR_SHOW[] = "\x1b[?25h";
bool cursor_wanted_hidden = false;
volatile sig_atomic_t cursor_hidden = 0;

bool break_key_held = false;     // see hold_break_key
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
    if (!alternate_active) normal_line_open = byte != '\n';
}

void put_text(const char* text)
{
    for (; *text != '\0'; ++text) put_byte(*text);
}

// A control sequence: it moves nothing on the normal screen's line.
void put_control(const char* text)
{
    bool open = normal_line_open;
    put_text(text);
    normal_line_open = open;
}

// Tells the terminal to show or hide its cursor, when it shows otherwise.
void tell_cursor(bool hidden)
{
    if ((cursor_hidden != 0) == hidden) return;
    put_control(hidden ? CURSOR_HIDE : CURSOR_SHOW);
    cursor_hidden = hidden ? 1 : 0;
}

// Leaves the alternate screen from a signal handler: the normal screen
// and its cursor come back as they were, the cursor shown.
void leave_alternate_now()
{
    if (cursor_hidden) {
        write_all(CURSOR_SHOW, sizeof CURSOR_SHOW - 1);
        cursor_hidden = 0;
    }
    if (!alternate_active) return;
    write_all(ALTERNATE_OFF, sizeof ALTERNATE_OFF - 1);
    alternate_active = 0;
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

void screen_take()
{
    if (alternate_active || !isatty(1)) return;
    // The shell's next line, and zo's return to it, begin on a fresh row.
    if (normal_line_open) put_text("\r\n");
    put_text(ALTERNATE_ON);
    alternate_active = 1;
    tell_cursor(cursor_wanted_hidden);
}

void screen_leave()
{
    // Whoever has the terminal next (a program, the shell) sees its cursor.
    tell_cursor(false);
    if (alternate_active) {
        put_text(ALTERNATE_OFF);
        alternate_active = 0;
    }
    flush_output();
}

void terminal_raw()
{
    if (!terminal_seen) {
        terminal_seen = true;
        int fd = isatty(0) ? 0 : isatty(1) ? 1 : -1;
        if (fd >= 0 && tcgetattr(fd, &original_mode) == 0) terminal_fd = fd;
        raw_mode = original_mode;
        raw_mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                                   ICRNL | IXON);
        raw_mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw_mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        raw_mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
        raw_mode.c_cflag |= CS8;
        raw_mode.c_cc[VMIN] = 1;
        raw_mode.c_cc[VTIME] = 0;
    }
    if (terminal_fd < 0 || raw_active) return;
    if (tcsetattr(terminal_fd, TCSADRAIN, &raw_mode) == 0) raw_active = 1;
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
    leave_alternate_now();
    if (raw_active) tcsetattr(terminal_fd, TCSANOW, &original_mode);
    raw_active = 0;
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void note_resize(int)
{
    redraw_due = 1;
}

void install_stop_handler();

// A stop puts the terminal back as zo found it; zo then stops as it would
// without a handler.
void stop(int)
{
    int saved_errno = errno;
    leave_alternate_now();
    if (raw_active) {
        tcsetattr(terminal_fd, TCSANOW, &original_mode);
        raw_active = 0;
        raw_on_continue = 1;
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop_set;
    sigemptyset(&stop_set);
    sigaddset(&stop_set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop_set, nullptr);
    raise(SIGTSTP);
    install_stop_handler();
    errno = saved_errno;
}

// Going on after a stop: raw again where zo was raw, and the screen, which
// others may have written on meanwhile, drawn anew (on the alternate screen
// again). While a command runs the terminal stays the command's.
void resume(int)
{
    int saved_errno = errno;
    if (raw_on_continue || raw_active) {
        tcsetattr(terminal_fd, TCSANOW, &raw_mode);
        raw_active = 1;
        raw_on_continue = 0;
        redraw_due = 1;
    }
    errno = saved_errno;
}

void handle(int signal_number, void (*handler)(int), int flags)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

void install_stop_handler()
{
    handle(SIGTSTP, stop, SA_RESTART);
}

}  // namespace

void install_signal_guards()
{
    for (int signal_number : GUARDED_SIGNALS) handle(signal_number, restore_and_die, 0);
    signal(SIGPIPE, SIG_IGN);
    // A wait for a key that a resize or a continue interrupts goes on
    // waiting, except the one that reports KEY_REDRAW.
    handle(SIGWINCH, note_resize, SA_RESTART);
    handle(SIGCONT, resume, SA_RESTART);
    install_stop_handler();
}

void hold_break_key(bool held)
{
    break_key_held = held;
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
    break_key_held = false;
    flush_output();
    terminal_raw();
    return read_translated_key();
}

int dos_read_key_or_redraw()
{
    break_key_held = false;
    flush_output();
    terminal_raw();
    // The rest of a key already begun comes first.
    if (!pending_keys.empty()) return read_translated_key();
    // The signals that make a redraw due are let in only during the wait,
    // so none comes between the look at the flag and the wait.
    sigset_t redraw_signals, previous;
    sigemptyset(&redraw_signals);
    sigaddset(&redraw_signals, SIGWINCH);
    sigaddset(&redraw_signals, SIGCONT);
    sigprocmask(SIG_BLOCK, &redraw_signals, &previous);
    bool redraw = false;
    for (;;) {
        if (redraw_due) {
            redraw_due = 0;
            redraw = true;
            break;
        }
        if (!pending_bytes.empty() || input_ended) break;
        struct pollfd poll_fd = {0, POLLIN, 0};
        int ready = ppoll(&poll_fd, 1, nullptr, &previous);
        if (ready > 0 || (ready < 0 && errno != EINTR)) break;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return redraw ? KEY_REDRAW : read_translated_key();
}

// A terminal keeps no Ctrl-Break flag.
void dos_forget_break() {}

bool dos_terminal_size(int16_t* columns, int16_t* rows)
{
    // Taking the size settles a redraw that was due: a full drawing follows,
    // on the alternate screen.
    redraw_due = 0;
    screen_take();
    struct winsize size;
    if (!isatty(1) || ioctl(1, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    *columns = static_cast<int16_t>(size.ws_col > INT16_MAX ? INT16_MAX : size.ws_col);
    *rows = static_cast<int16_t>(size.ws_row > INT16_MAX ? INT16_MAX : size.ws_row);
    return true;
}

bool dos_keys_from_keyboard()
{
    static int terminal = -1;
    if (terminal < 0) terminal = isatty(0) ? 1 : 0;
    return terminal != 0;
}

bool dos_key_waiting()
{
    flush_output();
    terminal_raw();
    if (break_key_held) {
        break_key_held = false;
        pending_keys.push_front(0x03);
        return true;
    }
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

// The host's text is UTF-8, which needs no table.
void dos_lead_byte_table(uint8_t* table, int size)
{
    copy_lead_bytes(table, size, SHIFT_JIS_LEAD_BYTES);
}

bool dos_utf8_text()
{
    return true;
}

// The host has the ANSI console alone, which writes wherever the output goes.
bool dos_stdout_is_console()
{
    return true;
}

// The host's program has no stub that could end it.
void dos_set_end_text(const char*) {}

void dos_cursor_visible(bool visible)
{
    cursor_wanted_hidden = !visible;
    tell_cursor(!visible);
}

void dos_console_out(uint8_t byte)
{
    terminal_raw();
    put_byte(static_cast<char>(byte));
}

// A block goes into the output whole; it reaches the terminal when the
// output is full or flushed (before a key is waited for).
void dos_console_write(const uint8_t* bytes, uint16_t count)
{
    if (count == 0) return;
    terminal_raw();
    const char* from = reinterpret_cast<const char*>(bytes);
    if (output_length + count > sizeof output) flush_output();
    if (count > sizeof output) return write_all(from, count);
    memcpy(output + output_length, from, count);
    output_length += count;
    if (!alternate_active) normal_line_open = from[count - 1] != '\n';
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
