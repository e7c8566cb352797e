// Placeholder until this module is written.
#include "shell/shell.h"
#include "platform/dos.h"

char* home_directory;
char start_directory[128];
int zo_main(int, char**) { dos_write_stdout("Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal\r\n"); return 0; }
