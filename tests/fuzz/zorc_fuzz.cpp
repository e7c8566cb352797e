// The _zorc reader: the input is the whole file. zo starts with it in the
// current directory and runs a session that uses every template and opens
// files by extension, so what the reader kept is also formed into lines.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sim::reset();
    sim::set_env("HOME", "C:\\HOME");
    sim::make_dir("C:\\HOME");
    for (const char* name : {"C:\\WORK\\A.TXT", "C:\\WORK\\B.C", "C:\\WORK\\C.DOC", "C:\\WORK\\D.EXE",
                             "C:\\WORK\\E", "C:\\WORK\\F.TAR.GZ"})
        sim::make_file(name, 10);
    sim::make_dir("C:\\WORK\\SUB");
    sim::write_file("C:\\WORK\\_ZORC", std::string(reinterpret_cast<const char*>(data), size));
    sim::set_current("C:\\WORK");

    // Display order: .., _zorc, a.txt, b.c, c.doc, d.exe, e, f.tar.gz, sub.
    std::string keys = "jj";                        // a.txt
    keys += "v\x16o\x0ft\x14";                     // view, view2, edit, edit2, term, term2
    keys += "\r";                                  // open a.txt
    for (int i = 0; i < 5; ++i) keys += "j\r";     // b.c to f.tar.gz; d.exe pauses
    keys += " ";                                   // mark sub
    keys += "aout\r";                              // archive
    keys += "kk  ";                                // mark e and f.tar.gz
    keys += "dyes\r";                              // remove
    keys += "cx\rrz\r";                            // copy, move
    keys += "qyes\r";
    sim::keys(keys);

    sim::Result result = sim::run();
    fuzz::check_run(result);
    fuzz::check_tables();
    sim::reset();  // nothing of this input's machine outlives it
    return 0;
}
