/*
 * Maps result codes and pixel formats to the spelling of the matching Direct3D constants, using
 * two switches and no state. The strings are literals, so they stay valid for the whole run and
 * must not be freed. An unlisted value is answered in two ways: ErrorName returns null, FormatName
 * an empty string.
 */
#include "platform/d3d8/d3d8.h"

namespace d3d8 {

// The null for an unlisted code has to be tested before the result is printed or put into a
// std::string.
const char* ErrorName(Result r) {
    switch (r) {
        case kOk:
            return "S_OK";
        case kFail:
            return "E_FAIL";
        case kOutOfMemory:
            return "E_OUTOFMEMORY";
        case kInvalidArg:
            return "E_INVALIDARG";
        case kNotImplemented:
            return "E_NOTIMPL";
        case kWrongTextureFormat:
            return "D3DERR_WRONGTEXTUREFORMAT";
        case kDriverInternalError:
            return "D3DERR_DRIVERINTERNALERROR";
        case kNotFound:
            return "D3DERR_NOTFOUND";
        case kDeviceLost:
            return "D3DERR_DEVICELOST";
        case kDeviceNotReset:
            return "D3DERR_DEVICENOTRESET";
        case kNotAvailable:
            return "D3DERR_NOTAVAILABLE";
        case kOutOfVideoMemory:
            return "D3DERR_OUTOFVIDEOMEMORY";
        case kInvalidDevice:
            return "D3DERR_INVALIDDEVICE";
        case kInvalidCall:
            return "D3DERR_INVALIDCALL";
        // The prefix differs because this code belongs to the D3DX helper library, not to the
        // device runtime.
        case kInvalidData:
            return "D3DXERR_INVALIDDATA";
        default:
            return nullptr;
    }
}

// The result can be printed without a null test. An empty string does not mean a bad format: DXT2,
// DXT4 and P8, for instance, have no case here.
const char* FormatName(Format f) {
    switch (f) {
        case Format::A8R8G8B8:
            return "D3DFMT_A8R8G8B8";
        case Format::X8R8G8B8:
            return "D3DFMT_X8R8G8B8";
        case Format::R5G6B5:
            return "D3DFMT_R5G6B5";
        case Format::X1R5G5B5:
            return "D3DFMT_X1R5G5B5";
        case Format::A1R5G5B5:
            return "D3DFMT_A1R5G5B5";
        case Format::R8G8B8:
            return "D3DFMT_R8G8B8";
        case Format::A4R4G4B4:
            return "D3DFMT_A4R4G4B4";
        case Format::A8:
            return "D3DFMT_A8";
        case Format::L8:
            return "D3DFMT_L8";
        case Format::A8L8:
            return "D3DFMT_A8L8";
        case Format::DXT1:
            return "D3DFMT_DXT1";
        case Format::DXT3:
            return "D3DFMT_DXT3";
        case Format::DXT5:
            return "D3DFMT_DXT5";
        default:
            return "";
    }
}

}  // namespace d3d8
