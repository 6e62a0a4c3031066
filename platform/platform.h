// The 2D game layer that the app, the menu and the requester are written against: windows, one
// double-buffered screen, sprites, 2D drawing, off-screen images and the keyboard. The same calls
// run on a real Windows display (platform/win32) or on the in-memory display (platform/headless);
// a program picks one with UseBackend before StartUp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Backend;

// Colours are 0x00BBGGRR: R + 256 * G + 65536 * B.
using Colour = uint32_t;
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 0xFF) | static_cast<Colour>(g & 0xFF) << 8 |
         static_cast<Colour>(b & 0xFF) << 16;
}
constexpr Colour kBlack = 0;

// ---- Life of the layer ------------------------------------------------------------------------

// Chooses the back end for the whole process; call once before StartUp.
void UseBackend(Backend& backend);
// Start-up: the private heap and the layer's libraries.
void StartUp();
// Both may be called again; a second call has no effect.
bool InitSprites();
bool InitKeyboard();
// Releases desktops, libraries, keyboard, pointer, screen, sprites, windows and the rest in the
// fixed order, then the private heap. Closing the screen restores the desktop mode.
void ShutDown();

// ---- Windows ----------------------------------------------------------------------------------

constexpr int kAnyWindow = -1;  // let the layer choose the window number
enum WindowFlags : uint32_t {
  kWindowBorderless = 1u << 0,  // no caption, frame or system menu
  kWindowCentred = 1u << 1,     // centred on the primary display, clamped at 0 per axis
};
// Opens and shows a window whose inner size is w x h. Returns the window's number (the given one,
// from 1 up, or a new one for kAnyWindow), or 0 on failure. A close request is never acted on.
int OpenWindow(int number, int x, int y, int w, int h, const char16_t* title, uint32_t flags);
void KeepWindowOnTop(int number);
// Takes one pending event without waiting; returns 0 when there was none.
constexpr int kNoEvent = 0;
constexpr int kEventOther = 1;
constexpr int kEventCloseRequest = 2;  // never acted on by the layer
int PollWindowEvent();
void CloseWindow(int number);
void HidePointer();  // ShowCursor(FALSE) on Windows

// ---- Screen -----------------------------------------------------------------------------------

// A w x h back buffer shown at (x, y) of the window. Non-zero on success.
int OpenWindowedScreen(int window, int x, int y, int w, int h);
int ExamineDesktops();  // number of desktops
int DesktopDepth(int desktop);
// Full screen at w x h and the given colour depth; falls back to a covering borderless window
// with the image scaled by the largest whole factor when the mode change is refused.
int OpenFullScreen(int w, int h, int depth, const char16_t* title);
void SetFrameRate(int fps);
void ClearScreen(Colour colour);
// Shows the back buffer, waiting for the vertical blank (and the frame-rate limit, if set).
void FlipBuffers();
// Closes the screen and releases every sprite.
void CloseScreen();

// ---- Sprites ----------------------------------------------------------------------------------

// Sprites are addressed by a small number the program chooses, or by a handle the layer returns
// when kNewSprite is passed. Handles never collide with small numbers.
using SpriteId = int32_t;
constexpr SpriteId kNewSprite = -1;

// Each of these returns the handle for kNewSprite, otherwise non-zero; 0 on failure.
// BMP bytes, 1/4/8/24 bpp, bottom-up, uncompressed. Without a size the file header's own size is
// taken as the block's length. A block that is not such a BMP leaves the sprite absent.
SpriteId LoadSprite(SpriteId id, const uint8_t* bmp);
SpriteId LoadSprite(SpriteId id, const uint8_t* bmp, size_t size);
SpriteId CreateSprite(SpriteId id, int w, int h);  // black
SpriteId CopySprite(SpriteId from, SpriteId to);
SpriteId GrabSprite(SpriteId id, int x, int y, int w, int h);  // an area of the back buffer

// Changes only the drawn size (nearest-neighbour); a zero or negative size is ignored.
void ZoomSprite(SpriteId id, int w, int h);
int SpriteWidth(SpriteId id);  // drawn size; 0 for no sprite
int SpriteHeight(SpriteId id);
bool SpriteExists(SpriteId id);
// How many sprites were made (loaded, created, copied or grabbed) since StartUp; for tests.
int SpritesMade();
void FreeSprite(SpriteId id);
void SetSpriteKey(SpriteId id, Colour key);  // black unless set

void DrawSprite(SpriteId id, int x, int y);  // opaque
// Pixels of the key colour are left out; the others blend over the back buffer at
// intensity / 255.
void DrawKeyedSprite(SpriteId id, int x, int y, int intensity = 255);

// ---- Off-screen images ------------------------------------------------------------------------

int CreateImage(int number, int w, int h);  // 24 bits per pixel, black; non-zero on success

// ---- 2D drawing -------------------------------------------------------------------------------

// Drawing goes to one target between Begin... and EndDrawing. Non-zero on success. Each Begin...
// starts afresh: default mode, white front colour, black back colour, no gradient stops.
int BeginDrawingScreen();
int BeginDrawingImage(int image);
int BeginDrawingSprite(SpriteId id);
void EndDrawing();

enum class DrawMode { kDefault, kGradient };
void SetDrawMode(DrawMode mode);
void SetFrontColour(Colour colour);
void SetBackColour(Colour colour);
void ResetGradientStops();
void AddGradientStop(float position, Colour colour);
// A linear gradient along the line from (x1, y1) to (x2, y2); position 0 is the back colour and
// 1 the front colour, with the stops in between; components are blended and truncated.
void LinearGradient(int x1, int y1, int x2, int y2);

void Plot(int x, int y, Colour colour);
// A zero or negative size draws nothing. In gradient mode the colour comes from the gradient.
void Box(int x, int y, int w, int h, Colour colour);
void DrawImage(int image, int x, int y);

// ---- Keyboard ---------------------------------------------------------------------------------

// Keyboard scan codes, as the keyboard reports them.
constexpr int kKeyEscape = 0x01;
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF2 = 0x3C;

// Takes the state of all keys; keys are seen only while the program's window is active.
void PollKeyboard();
bool KeyDown(int scanCode);  // down at the last poll
// The system's asynchronous key state of Escape (GetAsyncKeyState(VK_ESCAPE) on Windows).
int16_t AsyncEscapeState();

}  // namespace platform
