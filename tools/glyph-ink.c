// SPDX-License-Identifier: MIT
// Asks Windows' own text drawing, GDI, without Qt, how much ink each character of a text leaves
// in a face at a pixel size, anti-aliased:
//   glyph-ink.exe FACE PIXELS TEXT
// built with: x86_64-w64-mingw32-gcc-posix -municode -o glyph-ink.exe glyph-ink.c -lgdi32 -static
// prints a line "CHARACTER INK BOX BOXED" for each: INK is the number of pixels ExtTextOutW
// darkens, BOX the glyph's black box as GetGlyphOutlineW's metrics give it, and BOXED the ink
// ExtTextOutW leaves inside an image of just that box with the glyph placed by those metrics,
// which is how Qt's GDI font engine draws each glyph.
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 4) {
        fwprintf(stderr, L"usage: glyph-ink FACE PIXELS TEXT\n");
        return 2;
    }
    const int pixels = _wtoi(argv[2]);
    HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH, argv[1]);
    HDC dc = CreateCompatibleDC(NULL);
    const int size = 4 * pixels;
    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    SelectObject(dc, bitmap);
    SelectObject(dc, font);
    wchar_t face[LF_FACESIZE];
    GetTextFaceW(dc, LF_FACESIZE, face);
    wprintf(L"face %ls\n", face);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    for (const wchar_t* c = argv[3]; *c; ++c) {
        for (int i = 0; i < size * size; ++i)
            bits[i] = 0x00FFFFFF;
        ExtTextOutW(dc, pixels, pixels, 0, NULL, c, 1, NULL);
        GdiFlush();
        int ink = 0;
        for (int i = 0; i < size * size; ++i)
            if ((bits[i] & 0x00FFFFFF) != 0x00FFFFFF)
                ++ink;
        const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        GLYPHMETRICS gm;
        if (GetGlyphOutlineW(dc, *c, GGO_METRICS, &gm, 0, NULL, &identity) == GDI_ERROR) {
            wprintf(L"%lc %d no-metrics\n", *c, ink);
            continue;
        }
        for (int i = 0; i < size * size; ++i)
            bits[i] = 0x00FFFFFF;
        SetTextAlign(dc, TA_BASELINE);
        ExtTextOutW(dc, -gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y, 0, NULL, c, 1, NULL);
        SetTextAlign(dc, TA_TOP | TA_LEFT);
        GdiFlush();
        int boxed = 0;
        for (UINT y = 0; y < gm.gmBlackBoxY && y < (UINT)size; ++y)
            for (UINT x = 0; x < gm.gmBlackBoxX && x < (UINT)size; ++x)
                if ((bits[y * size + x] & 0x00FFFFFF) != 0x00FFFFFF)
                    ++boxed;
        wprintf(L"%lc %d %ux%u%+ld%+ld %d\n", *c, ink, gm.gmBlackBoxX, gm.gmBlackBoxY,
                gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y, boxed);
    }
    return 0;
}
