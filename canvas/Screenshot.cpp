// Saving the view as a 24-bit BMP, or as a PNG when the name ends in ".png".
// The picture is drawn afresh into the back buffer and read from there
// before the swap: reading the front buffer after a swap gives black on
// software renderers and undefined pixels on some compositing desktops.
#include "RubikCanvas.h"

#include "FileWriting.h"
#include "model/Bmp.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

// Reads the W×H rectangle whose lower-left corner is window pixel (x0, y0)
// from the back buffer and encodes it as a BMP file into `out`.
void WriteBmp(Bytes& out, int width, int height, int x0, int y0)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    if (!pixels.empty()) {
        glReadBuffer(GL_BACK);
        GLint savedAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &savedAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, savedAlignment);
    }
    out = EncodeBmp(pixels.data(), width, height);
}

bool NamesPng(const wxString& path)
{
    return path.Lower().EndsWith(".png");
}

// Re-encodes a BMP file's picture of width × height pixels as a PNG file,
// with the toolkit's image support: so the PNG holds exactly the pixels the
// BMP would.
bool ConvertBmpToPng(Bytes& bytes, int width, int height, const wxString& path,
                     wxString& error)
{
    if (width == 0 || height == 0) {
        error = wxString::Format("Cannot write %s: the view has no pixels, and a PNG picture "
                                 "cannot be empty.", path);
        return false;
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream bmp(bytes.data(), bytes.size());
    wxImage image;
    wxMemoryOutputStream png;
    {
        wxLogNull quiet; // the caller reports a failure once
        if (!image.LoadFile(bmp, wxBITMAP_TYPE_BMP) || !image.SaveFile(png, wxBITMAP_TYPE_PNG)) {
            error = wxString::Format("Cannot write %s: the picture cannot be made a PNG.", path);
            return false;
        }
    }
    bytes.resize(png.GetLength());
    png.CopyTo(bytes.data(), bytes.size());
    return true;
}

} // namespace

void RubikCanvas::SaveImage()
{
    const wxString path = CanvasDialogs::Current().choosePath(
        "Save image as", "vantor.bmp", "*.bmp",
        "BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|Allfiles (*.*)|*.*",
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        WriteImage(path);
}

bool RubikCanvas::WriteImage(const wxString& path)
{
    const wxSize client = GetClientSize();
    const int width = std::max(client.x, 0);
    const int height = std::max(client.y, 0);
    Bytes bmp;
    if (width == 0 || height == 0) {
        bmp = EncodeBmp(nullptr, width, height); // headers only
    } else if (RenderScene()) {
        WriteBmp(bmp, width, height, 0, 0);
        SwapBuffers();
    } else {
        CanvasDialogs::Current().showError(
            "The view has not been drawn yet, so there is no picture to save.", "Cannot Save");
        return false;
    }
    wxString error;
    if (NamesPng(path) && !ConvertBmpToPng(bmp, width, height, path, error)) {
        CanvasDialogs::Current().showError(error, "Cannot Save");
        return false;
    }
    if (WriteWholeFile(path, bmp.data(), bmp.size(), error))
        return true;
    CanvasDialogs::Current().showError(error, "Cannot Save");
    return false;
}
