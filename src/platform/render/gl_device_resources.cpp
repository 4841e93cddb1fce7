// GPU copies of the assets: textures uploaded when their version changes (rows flipped so
// v = 0 is the picture's bottom), render targets made or remade at their size, meshes as one
// vertex buffer of separate attribute runs plus an index buffer.
#include <epoxy/gl.h>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/render/gl_device.h"
#include "platform/render/gl_vertex_attribute.h"
#include "platform/render/mip_chain.h"

namespace lintas {
namespace {

// Only the trilinear mode reads smaller mip levels, so it is the only one for which TextureName
// builds them.
GLint MinFilter(FilterMode mode) {
    switch (mode) {
        case FilterMode::kPoint:
            return GL_NEAREST;
        case FilterMode::kBilinear:
            return GL_LINEAR;
        case FilterMode::kTrilinear:
            return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

// Works on the texture bound to the active unit. A texture with level 0 alone must not get a
// mipmap filter, as GL would then treat it as incomplete, so without mipmaps trilinear falls back
// to plain linear.
void ApplySampling(const Texture& texture, bool mipmapped) {
    const GLint wrap = texture.wrapMode() == WrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint min = mipmapped
                          ? MinFilter(texture.filterMode())
                          : (texture.filterMode() == FilterMode::kPoint ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.filterMode() == FilterMode::kPoint ? GL_NEAREST : GL_LINEAR);
}

// Levels 1 and on of the bound texture, down to 1 x 1, from its level 0 (see mip_chain.h).
void UploadSmallerLevels(const Bitmap& base) {
    // A 4 x 4 base gives level 1 at 2 x 2 and level 2 at 1 x 1, where the loop ends. Stopping
    // earlier would leave the chain incomplete for the trilinear filter.
    Bitmap level = HalfSize(base);
    for (GLint i = 1;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) return;
        level = HalfSize(level);
    }
}

}  // namespace

// The unit is chosen first because TextureName may bind the texture itself while uploading. The
// bind here is still needed, since TextureName returns a current texture's name without binding
// it. The unit stays active afterwards.
void GlDevice::BindTexture(int unit, const Texture* texture, uint32_t fallback) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture ? TextureName(*texture) : fallback);
}

// Returns the GL name, first bringing the GPU copy up to date. Render targets go to
// EnsureRenderTarget, a current texture returns at once, and the rest is uploaded from prepared
// levels or from the image. An upload leaves the texture bound on the active unit, so callers that
// care choose the unit beforehand.
uint32_t GlDevice::TextureName(const Texture& texture) {
    GpuHandles& gpu = texture.gpu();
    // Comes before any name is read: the handles record a device, and a GL name means nothing to
    // another one.
    ClaimGpuHandles(gpu, id());
    if (gpu.kind == GpuKind::kRenderTarget)
        return EnsureRenderTarget(
            const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture)));
    if (gpu.names[0] && gpu.uploadedVersion == texture.version()) return gpu.names[0];
    // The kind check above is what this downcast rests on: whatever is not a render target is
    // taken to be a Texture2D.
    const auto& picture = static_cast<const Texture2D&>(texture);
    const Bitmap& image = picture.image();
    // Worked out before a name is made, so a texture without storage is never taken for one that
    // can be updated in place.
    const bool sameSize = gpu.names[0] && gpu.width == image.width && gpu.height == image.height;
    if (!gpu.names[0]) glGenTextures(1, &gpu.names[0]);
    glBindTexture(GL_TEXTURE_2D, gpu.names[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool mipmapped = texture.filterMode() == FilterMode::kTrilinear;
    // Prepared levels go up as they are, level 0 first, with no flip or halving here. They must
    // therefore already have the bottom row first and, for trilinear, reach down to 1 x 1.
    if (std::vector<Bitmap> levels = picture.TakePreparedUpload(); !levels.empty()) {
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, levels[i].width, levels[i].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
        return Uploaded(texture, image, mipmapped);
    }
    // Files keep the top row first; GL samples row 0 at v = 0, the bottom of the picture.
    Bitmap flipped;
    // The flip is done on a copy because the asset's own image is const; a bottom-up picture skips
    // the copy.
    if (!picture.bottomUp()) {
        flipped = image;
        flipped.FlipVertically();
    }
    const Bitmap& rows = picture.bottomUp() ? image : flipped;
    if (picture.bottomUp() && sameSize) {
        // A new video picture: the storage stays, only the pixels change.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rows.rgba.data());
    }
    // Built from the flipped rows, so that the smaller levels stand the same way up as level 0. An
    // in-place update needs them again too, or distant views would show the old picture.
    if (mipmapped) UploadSmallerLevels(rows);
    return Uploaded(texture, image, mipmapped);
}

// The bound texture now holds `image` at the texture's version.
uint32_t GlDevice::Uploaded(const Texture& texture, const Bitmap& image, bool mipmapped) {
    GpuHandles& gpu = texture.gpu();
    // Counts level 0 only, the same measure MissingBytes gives for a texture.
    countedStats().textureBytes += static_cast<long long>(image.rgba.size());
    ApplySampling(texture, mipmapped);
    // Recording the version is what lets the next TextureName call return early; the size decides
    // whether a later picture can reuse the storage.
    gpu.uploadedVersion = texture.version();
    gpu.width = image.width;
    gpu.height = image.height;
    return gpu.names[0];
}

// Keeps the colour texture in names[0], the framebuffer in names[1] and the depth renderbuffer in
// names[2]. A size change remakes all three, so the old contents are lost and the new ones are
// undefined until something is drawn or cleared.
uint32_t GlDevice::EnsureRenderTarget(RenderTexture& target) {
    GpuHandles& gpu = target.gpu();
    ClaimGpuHandles(gpu, id());
    if (gpu.names[0] && gpu.width == target.width() && gpu.height == target.height())
        return gpu.names[0];
    // Also runs the first time, when the names are still 0, which GL's delete calls ignore.
    Release(gpu);
    glGenTextures(1, &gpu.names[0]);
    glBindTexture(GL_TEXTURE_2D, gpu.names[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // A target has level 0 alone, so it is never sampled with a mipmap filter.
    ApplySampling(target, false);
    glGenRenderbuffers(1, &gpu.names[2]);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.names[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    GLint previous = 0;
    // BindTexture can lead here in the middle of a pass, so the framebuffer being drawn to is put
    // back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &gpu.names[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.names[1]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.names[0], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.names[2]);
    // The size is recorded even after a failure, so the message comes once for each remake and not
    // at every use.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render target " + target.name() + " is not complete on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gpu.width = target.width();
    gpu.height = target.height();
    gpu.uploadedVersion = target.version();
    return gpu.names[0];
}

// Sends the whole mesh whatever its version; the caller must have claimed the handles. The runs
// lie one after another: with 4 vertices and all attributes, positions start at byte 0, normals at
// 48, uvs at 96 and colours at 128, 144 bytes in total.
void GlDevice::UploadMesh(const Mesh& mesh) {
    GpuHandles& gpu = mesh.gpu();
    const MeshData& d = mesh.data();
    if (!gpu.names[0]) {
        glGenVertexArrays(1, &gpu.names[0]);
        // Fills names[1] with the vertex buffer and names[2] with the index buffer.
        glGenBuffers(2, &gpu.names[1]);
    }
    glBindVertexArray(gpu.names[0]);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.names[1]);
    const size_t n = d.positions.size();
    const size_t positionBytes = n * sizeof(Vector3);
    const size_t normalBytes = d.normals.size() * sizeof(Vector3);
    const size_t uvBytes = d.uvs.size() * sizeof(Vector2);
    const size_t colourBytes = d.colours.size() * sizeof(VertexColor);
    // Only reserves the space. The size must cover all four runs, because AppendVertexAttribute
    // writes into the existing store and cannot grow it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positionBytes + normalBytes + uvBytes + colourBytes),
                 nullptr, GL_STATIC_DRAW);
    size_t offset = 0;
    // The indices 0 to 3 are the input locations in kMeshVertex. A mesh without one of the runs
    // gets that attribute switched off, and the shader then reads the attribute's constant value.
    AppendVertexAttribute(0, 3, GL_FLOAT, false, d.positions.data(), positionBytes, offset);
    AppendVertexAttribute(1, 3, GL_FLOAT, false, d.normals.data(), normalBytes, offset);
    AppendVertexAttribute(2, 2, GL_FLOAT, false, d.uvs.data(), uvBytes, offset);
    AppendVertexAttribute(3, 4, GL_UNSIGNED_BYTE, true, d.colours.data(), colourBytes, offset);
    // Bound while the mesh's vertex array is bound, which records it; binding that array later
    // brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.names[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    countedStats().bufferBytes += static_cast<long long>(offset + d.indices.size() * sizeof(uint32_t));
    gpu.uploadedVersion = mesh.version();
}

// The bytes UploadMesh would send, or 0 if this device already holds the current version. It tests
// the device itself instead of claiming the handles, so asking changes nothing.
long long GlDevice::MissingBytes(const Mesh& mesh) const {
    const GpuHandles& gpu = mesh.gpu();
    if (gpu.device == id() && gpu.names[0] && gpu.uploadedVersion == mesh.version()) return 0;
    const MeshData& d = mesh.data();
    return static_cast<long long>(d.positions.size() * sizeof(Vector3) +
                                  d.normals.size() * sizeof(Vector3) +
                                  d.uvs.size() * sizeof(Vector2) +
                                  d.colours.size() * sizeof(VertexColor) +
                                  d.indices.size() * sizeof(uint32_t));
}

long long GlDevice::MissingBytes(const Texture& texture) const {
    const GpuHandles& gpu = texture.gpu();
    if (gpu.kind != GpuKind::kTexture) return 0;  // render targets are drawn, not sent
    if (gpu.device == id() && gpu.names[0] && gpu.uploadedVersion == texture.version()) return 0;
    // Four bytes a pixel for level 0: 1024 x 512 gives 2,097,152. The long long factor comes first
    // so that the whole product is 64-bit.
    return 4ll * texture.width() * texture.height();
}

// Has no version check, so each call sends the mesh again; MissingBytes tells whether that is
// needed.
void GlDevice::Upload(const Mesh& mesh) {
    ProfileScope gl(FramePart::kGlCalls);
    ClaimGpuHandles(mesh.gpu(), id());
    UploadMesh(mesh);
}

// TextureName does the work and its result is dropped. A current texture costs no upload, but a
// stale one is left bound on the active unit.
void GlDevice::Upload(const Texture& texture) {
    ProfileScope gl(FramePart::kGlCalls);
    TextureName(texture);
}

// What each name stands for depends on the kind, so the kind must match how the names were made.
// Names of 0 are ignored by GL, which makes releasing empty handles harmless.
void GlDevice::Release(GpuHandles& handles) {
    ProfileScope gl(FramePart::kGlCalls);
    switch (handles.kind) {
        case GpuKind::kTexture:
            glDeleteTextures(1, &handles.names[0]);
            break;
        case GpuKind::kMesh:
            glDeleteVertexArrays(1, &handles.names[0]);
            glDeleteBuffers(2, &handles.names[1]);
            break;
        case GpuKind::kRenderTarget:
            glDeleteTextures(1, &handles.names[0]);
            glDeleteFramebuffers(1, &handles.names[1]);
            glDeleteRenderbuffers(1, &handles.names[2]);
            break;
    }
    // The kind outlives the reset, so EnsureRenderTarget can fill the same handles again right
    // after a release.
    handles = GpuHandles{handles.kind};
    handles.device = id();
}

}  // namespace lintas
