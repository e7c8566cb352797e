// vt_render FILE [COLUMNS ROWS]
//
// Reads the bytes that zo-ansi.com wrote to a redirected standard output
// and prints the screen they leave on a DOS console: each text row (all
// COLUMNS bytes), a line "--", the reverse-video map ('R' or '.' per cell)
// and "cursor C R" (column and row from 0). Default 80 x 25.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "screen_model.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: vt_render FILE [COLUMNS ROWS]\n");
        return 2;
    }
    int columns = argc == 4 ? atoi(argv[2]) : 80;
    int rows = argc == 4 ? atoi(argv[3]) : 25;
    if (columns < 1 || columns > 512 || rows < 1 || rows > 512) {
        fprintf(stderr, "vt_render: bad screen size\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (in == nullptr) {
        perror(argv[1]);
        return 1;
    }
    sim::ScreenModel model(columns, rows);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) model.write(std::string(buffer, n));
    fclose(in);
    sim::Screen screen = model.capture(true);
    for (const std::string& row : screen.text) printf("%s\n", row.c_str());
    printf("--\n");
    for (const std::string& row : screen.reverse) printf("%s\n", row.c_str());
    printf("cursor %d %d\n", screen.cursor_column, screen.cursor_row);
    return 0;
}
