#include "tests/render/ManyScansJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

QByteArray manyScansJpeg(int width, int height, int refinements)
{
    // One scan per coefficient and bit plane: DC first, then every AC coefficient on its own,
    // each sent coarse (Al = refinements) and refined one bit at a time.
    std::vector<jpeg_scan_info> scans;
    for (int k = 0; k < 64; ++k)
        for (int pass = 0; pass <= refinements; ++pass) {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = 0;
            scan.Ss = k;
            scan.Se = k;
            scan.Ah = pass == 0 ? 0 : refinements - pass + 1;
            scan.Al = refinements - pass;
            scans.push_back(scan);
        }

    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.scan_info = scans.data();
    cinfo.num_scans = int(scans.size());
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x)
            // A ramp with a checkerboard over it: the checkerboard lives in the highest-frequency
            // coefficient, whose scans come last, so that they change the picture.
            row[size_t(x)] = JSAMPLE(((x * 7 + int(cinfo.next_scanline) * 3) & 0x7F) +
                                     ((x + int(cinfo.next_scanline)) % 2 ? 100 : 0));
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}
