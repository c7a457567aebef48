#include "viewer/model/Rsm2Model.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "gamedata/formats/RsmMatrix.h"
#include "viewer/gl/FaceState.h"
#include "viewer/model/ModelTextures.h"
#include "gamedata/formats/Rsm2Pose.h"
#include "viewer/model/SmoothNormals.h"

namespace {

// Steps sampled between the first and last key frame for the reach, besides the keys:
// rotations between keys sweep arcs that the keys alone can miss. Between two steps a
// point strays from the sampled ones by a tiny share of its distance, which the margin
// (a share of the box) covers.
constexpr int ReachSteps = 256;
constexpr float ReachMargin = 0.01f;
// A file may hold any number of distinct key frames: past this many, an even share of them is sampled.
constexpr size_t MaxReachKeyFrames = 512;

}  // namespace

void Rsm2Model::Take(Rsm2Data read, const std::string& gameFolder, const TextureMaker& maker) {
  data = std::move(read);
  MakeModelTextures(data.textureNames, gameFolder, maker, glTextures, textureAlpha);
  meshes.assign(data.nodes.size(), Mesh());
  smoothCorners.clear();
  for (size_t n = 0; n < data.nodes.size(); ++n) BuildMesh(data.nodes[n], meshes[n]);
  ComputeReach();
}

void Rsm2Model::BuildMesh(const Rsm2NodeData& node, Mesh& mesh) const {
  size_t slot = 0;
  int32_t triangles = 0;
  for (const Rsm2Face& face : node.faces) {
    // A slot outside the node's list keeps the previous face's slot (0 at first), as in the older models.
    if (face.textureId < node.textureIndices.size()) slot = face.textureId;
    bool valid = true;
    for (int c = 0; c < 3; ++c)
      valid = valid && face.vertexIds[c] < node.vertices.size() && face.texCoordIds[c] < node.texCoords.size();
    if (!valid) continue;
    if (mesh.runs.empty() || mesh.runs.back().slot != slot) mesh.runs.push_back(Run{slot, triangles, 0, -1});
    const Vec3 corners[3] = {node.vertices[face.vertexIds[0]], node.vertices[face.vertexIds[1]],
                             node.vertices[face.vertexIds[2]]};
    Vec3 normal = TriangleNormal(corners);
    // Counter-clockwise for that normal, as the older models' faces are sent.
    for (int c : {0, 2, 1}) {
      const Rsm2TexCoord& t = node.texCoords[face.texCoordIds[c]];
      mesh.corners.insert(mesh.corners.end(),
                          {t.u, t.v, normal.x, normal.y, normal.z, corners[c].x, corners[c].y, corners[c].z});
    }
    ++mesh.runs.back().count;
    ++triangles;
  }
  std::vector<int32_t> animationOfSlot(node.textureIndices.size(), -1);
  for (size_t k = 0; k < node.textureAnimations.size(); ++k) {
    int32_t id = node.textureAnimations[k].textureId;
    if (id >= 0 && static_cast<size_t>(id) < animationOfSlot.size()) animationOfSlot[static_cast<size_t>(id)] = int32_t(k);
  }
  for (Run& run : mesh.runs) run.animation = run.slot < animationOfSlot.size() ? animationOfSlot[run.slot] : -1;
}

// The faces in the order of the mesh's corners: every face BuildMesh keeps, corners 0, 2, 1.
void Rsm2Model::PrepareSmoothShading() {
  if (smoothCorners.size() == meshes.size()) return;
  smoothCorners.assign(meshes.size(), {});
  for (size_t n = 0; n < meshes.size() && n < data.nodes.size(); ++n) {
    std::vector<float>& corners = smoothCorners[n];
    const Mesh& mesh = meshes[n];
    if (mesh.corners.empty()) continue;
    const Rsm2NodeData& node = data.nodes[n];
    std::vector<ShadedFace> shaded;
    shaded.reserve(mesh.corners.size() / 24);
    for (const Rsm2Face& face : node.faces) {
      bool valid = true;
      for (int c = 0; c < 3; ++c)
        valid = valid && face.vertexIds[c] < node.vertices.size() && face.texCoordIds[c] < node.texCoords.size();
      if (!valid) continue;
      const Vec3 points[3] = {node.vertices[face.vertexIds[0]], node.vertices[face.vertexIds[1]],
                              node.vertices[face.vertexIds[2]]};
      shaded.push_back(ShadedFace{{face.vertexIds[0], face.vertexIds[2], face.vertexIds[1]},
                                  {points[0], points[2], points[1]},
                                  TriangleNormal(points),
                                  face.smoothGroups.data(),
                                  face.smoothGroups.size()});
    }
    std::vector<Vec3> normals = SmoothCornerNormals(shaded);
    corners = mesh.corners;
    for (size_t corner = 0; corner < normals.size() && corner * 8 + 8 <= corners.size(); ++corner) {
      float* normal = &corners[corner * 8 + 2];
      normal[0] = normals[corner].x, normal[1] = normals[corner].y, normal[2] = normals[corner].z;
    }
  }
}

uint32_t Rsm2Model::SlotTexture(const Rsm2NodeData& node, size_t slot, bool& blended) const {
  blended = false;
  if (slot >= node.textureIndices.size()) return 0;
  int32_t k = node.textureIndices[slot];
  if (k < 0 || static_cast<size_t>(k) >= glTextures.size()) return 0;
  blended = textureAlpha[static_cast<size_t>(k)] != 0;
  return glTextures[static_cast<size_t>(k)];
}

void Rsm2Model::ComputeReach() {
  std::vector<float> keyFrames = Rsm2KeyFrames(data);
  std::vector<float> frames;
  size_t stride = (keyFrames.size() + MaxReachKeyFrames - 1) / MaxReachKeyFrames;
  for (size_t k = 0; k < keyFrames.size(); k += stride) frames.push_back(keyFrames[k]);
  float first = keyFrames.front(), last = keyFrames.back();
  for (int step = 1; step < ReachSteps; ++step) frames.push_back(first + (last - first) * step / ReachSteps);
  bool animated = false;
  for (const Rsm2NodeData& node : data.nodes)
    animated = animated || !node.scaleKeys.empty() || !node.rotKeys.empty() || !node.posKeys.empty();
  if (!animated) frames = {0};

  reachEmpty = true;
  for (float frame : frames) {
    std::vector<Matrix4> pose = Rsm2NodeMatrices(data, frame);
    for (size_t n = 0; n < meshes.size(); ++n) {
      const std::vector<float>& corners = meshes[n].corners;
      for (size_t at = 0; at + 8 <= corners.size(); at += 8) {
        Vec3 p = TransformPoint(pose[n].data(), Vec3{corners[at + 5], corners[at + 6], corners[at + 7]});
        p.y = -p.y;  // the model's y flip
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (reachEmpty) {
          reachMin = reachMax = p;
          reachEmpty = false;
        }
        reachMin = Vec3{std::min(reachMin.x, p.x), std::min(reachMin.y, p.y), std::min(reachMin.z, p.z)};
        reachMax = Vec3{std::max(reachMax.x, p.x), std::max(reachMax.y, p.y), std::max(reachMax.z, p.z)};
      }
    }
  }
  if (!animated || reachEmpty) return;
  Vec3 size = Subtract(reachMax, reachMin);
  float margin = ReachMargin * std::max({size.x, size.y, size.z});
  reachMin = Vec3{reachMin.x - margin, reachMin.y - margin, reachMin.z - margin};
  reachMax = Vec3{reachMax.x + margin, reachMax.y + margin, reachMax.z + margin};
}

size_t Rsm2Model::FaceCount() const {
  size_t count = 0;
  for (const Mesh& mesh : meshes) count += mesh.corners.size() / 24;
  return count;
}

void Rsm2Model::Draw(float frame, ModelShading shading) const {
  const std::vector<Matrix4> frameMatrices = Rsm2NodeMatrices(data, frame);
  bool lit = shading != ModelShading::Plain;
  if (lit) glEnable(GL_LIGHTING);
  glPushMatrix();
  // These models are stored with y pointing the other way from the older ones.
  glScalef(1, -1, 1);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  for (size_t n = 0; n < meshes.size() && n < data.nodes.size(); ++n) {
    const Mesh& mesh = meshes[n];
    if (mesh.runs.empty()) continue;
    const Rsm2NodeData& node = data.nodes[n];
    glPushMatrix();
    glMultMatrixf(frameMatrices[n].data());
    // Smooth normals where they were made; the faces' own before.
    const bool smooth = shading == ModelShading::Smooth && n < smoothCorners.size() && !smoothCorners[n].empty();
    const std::vector<float>& corners = smooth ? smoothCorners[n] : mesh.corners;
    glInterleavedArrays(GL_T2F_N3F_V3F, 0, corners.data());
    for (const Run& run : mesh.runs) {
      bool blend = false;
      glBindTexture(GL_TEXTURE_2D, SlotTexture(node, run.slot, blend));
      BeginFaceState(blend);
      const Rsm2TextureAnimation* moving =
          run.animation >= 0 ? &node.textureAnimations[static_cast<size_t>(run.animation)] : nullptr;
      if (moving) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glMultMatrixf(Rsm2TextureMatrix(*moving, frame).data());
        glMatrixMode(GL_MODELVIEW);
      }
      glDrawArrays(GL_TRIANGLES, run.first * 3, run.count * 3);
      if (moving) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
      }
      EndFaceState(blend);
    }
    glPopMatrix();
  }
  glPopClientAttrib();
  glPopMatrix();
  if (lit) glDisable(GL_LIGHTING);
}
