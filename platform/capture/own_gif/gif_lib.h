// The part of giflib's encoding interface that gif_recorder.cpp uses, for builds without giflib
// (the browser's). The names, the constants and the bytes written are giflib's, so the recorder
// compiles unchanged and its files are the native build's, byte for byte; the types hold only
// what the recorder reads.
#pragma once

#include <cstddef>

#define GIF_ERROR 0
#define GIF_OK 1

#define GRAPHICS_EXT_FUNC_CODE 0xf9
#define APPLICATION_EXT_FUNC_CODE 0xff

#define DISPOSE_DO_NOT 1
#define NO_TRANSPARENT_COLOR -1

// Errors as giflib numbers them.
#define E_GIF_ERR_WRITE_FAILED 2
#define E_GIF_ERR_HAS_SCRN_DSCR 3
#define E_GIF_ERR_NO_COLOR_MAP 5
#define E_GIF_ERR_DATA_TOO_BIG 6
#define E_GIF_ERR_NOT_ENOUGH_MEM 7

typedef unsigned char GifByteType;
typedef unsigned char GifPixelType;

struct GifColorType {
  GifByteType Red, Green, Blue;
};

struct ColorMapObject {
  int ColorCount;
  int BitsPerPixel;
  GifColorType* Colors;
};

struct GraphicsControlBlock {
  int DisposalMode;
  bool UserInputFlag;
  int DelayTime;         // in hundredths of a second
  int TransparentColor;  // an index, or NO_TRANSPARENT_COLOR
};

struct GifEncoderState;  // the writer's state: colour maps, the LZW table, the bit buffer

struct GifFileType {
  int Error;       // the last error
  void* UserData;  // given to EGifOpen, for the output function
  GifEncoderState* Private;
};

typedef int (*OutputFunc)(GifFileType*, const GifByteType*, int);

GifFileType* EGifOpen(void* user_data, OutputFunc write, int* error);
void EGifSetGifVersion(GifFileType* gif, bool gif89);
int EGifPutScreenDesc(GifFileType* gif, int width, int height, int colour_resolution, int background,
                      const ColorMapObject* map);
int EGifPutExtensionLeader(GifFileType* gif, int code);
int EGifPutExtensionBlock(GifFileType* gif, int length, const void* data);
int EGifPutExtensionTrailer(GifFileType* gif);
int EGifPutExtension(GifFileType* gif, int code, int length, const void* data);
size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* extension);
int EGifPutImageDesc(GifFileType* gif, int left, int top, int width, int height, bool interlace,
                     const ColorMapObject* map);
int EGifPutLine(GifFileType* gif, GifPixelType* line, int length);
int EGifCloseFile(GifFileType* gif, int* error);

ColorMapObject* GifMakeMapObject(int colour_count, const GifColorType* colours);
void GifFreeMapObject(ColorMapObject* map);
const char* GifErrorString(int error);
