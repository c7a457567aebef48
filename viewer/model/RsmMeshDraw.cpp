// One node's transforms, key frames and faces.
#include <GL/gl.h>

#include <algorithm>
#include <climits>

#include "viewer/gl/FaceState.h"
#include "viewer/gl/SubmissionPacer.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/model/RsmDraw.h"
#include "gamedata/formats/RsmKeys.h"
#include "gamedata/formats/RsmMatrix.h"
#include "viewer/model/RsmNode.h"
#include "viewer/model/SmoothNormals.h"

namespace {

template <typename T>
bool InRange(int16_t index, const std::vector<T>& items) {
  return index >= 0 && static_cast<size_t>(index) < items.size();
}

// A face is drawn only when all three of its corners name a point and a texture coordinate.
bool FaceValid(const RsmFace& face, const std::vector<Vec3>& vertices, const std::vector<RsmTexCoord>& texCoords) {
  for (int c = 0; c < 3; ++c)
    if (!InRange(face.vertexIndex[c], vertices) || !InRange(face.texCoordIndex[c], texCoords)) return false;
  return true;
}

}  // namespace

void RsmNode::DrawMesh(const RsmBox* box, const RsmNode* parent, const FaceDrawing& how) const {
  // The rotation comes from the clock before it moves on.
  const RsmBox noBox{};
  const RsmNodeSteps steps = RsmNodeStepsAt(*this, parent == nullptr, box ? *box : noBox, animClock);
  if (steps.keyed) animClock = NextClock(rotKeys, animClock);

  glScalef(steps.scale.x, steps.scale.y, steps.scale.z);
  glTranslatef(steps.shift.x, steps.shift.y, steps.shift.z);
  if (steps.keyed) glMultMatrixf(steps.keyRotation.data());
  else glRotatef(steps.rotationDegrees, steps.rotationAxis.x, steps.rotationAxis.y, steps.rotationAxis.z);

  // Children inherit what is above; the mesh shift and the node matrix are this mesh's alone.
  glPushMatrix();
  glTranslatef(steps.meshShift.x, steps.meshShift.y, steps.meshShift.z);
  glMultMatrixf(steps.nodeMatrix.data());
  if (how.straight) DrawFacesStraight(how.shading, how.hideBacks);
  else if (how.batch) how.batch->Add(*this, how.shading, how.pacer, how.hideBacks);
  else DrawFacesGrouped(how.shading, how.hideBacks);
  glPopMatrix();
}

void RsmNode::DrawFacesStraight(ModelShading shading, bool hideBacks) const {
  bool lit = shading != ModelShading::Plain;
  float m[16];
  if (hideBacks) glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float det = hideBacks ? LinearDeterminant(m) : 0;
  bool culling = false;
  // Per corner, in the order the corners are sent; the valid faces in order.
  const std::vector<float>* smooth = shading == ModelShading::Smooth ? &SmoothCorners() : nullptr;
  size_t triangle = 0;
  if (lit) glEnable(GL_LIGHTING);
  size_t slot = 0;
  for (const RsmFace& face : faces) {
    // A slot outside the node's list keeps the previous face's slot (0 at first).
    if (face.textureSlot < glTextures.size()) slot = face.textureSlot;
    if (!FaceValid(face, vertices, texCoords)) continue;

    // A node without texture slots draws untextured (texture 0).
    GLuint texture = slot < glTextures.size() ? glTextures[slot] : 0;
    bool blend = slot < textureAlpha.size() && textureAlpha[slot] != 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    BeginFaceState(blend);
    if (hideBacks) culling = SetFaceSides(SidesOf(face.twoSided != 0, 1), det);

    const Vec3 corners[3] = {vertices[face.vertexIndex[0]], vertices[face.vertexIndex[1]],
                             vertices[face.vertexIndex[2]]};
    Vec3 normal = TriangleNormal(corners);
    glBegin(GL_TRIANGLES);
    if (!smooth) glNormal3f(normal.x, normal.y, normal.z);
    // Counter-clockwise for that normal.
    size_t corner = triangle * 3;
    for (int c : {0, 2, 1}) {
      if (smooth) {
        const float* n = &(*smooth)[corner++ * 8 + 2];
        glNormal3f(n[0], n[1], n[2]);
      }
      const RsmTexCoord& t = texCoords[face.texCoordIndex[c]];
      glTexCoord2f(t.u, t.v);
      glVertex3f(corners[c].x, corners[c].y, corners[c].z);
    }
    glEnd();
    EndFaceState(blend);
    ++triangle;
  }
  if (culling) glDisable(GL_CULL_FACE);
  if (lit) glDisable(GL_LIGHTING);
}

void RsmNode::PrepareRuns() {
  runCorners.clear();
  runs.clear();
  runsLow = runsHigh = Vec3{};
  size_t slot = 0;
  int32_t triangles = 0;
  // Runs are drawn by GL's 32-bit vertex numbers, three a triangle. No file the
  // reader takes holds this many faces; the count is checked all the same.
  constexpr int32_t MostTriangles = INT32_MAX / 3;
  for (const RsmFace& face : faces) {
    if (face.textureSlot < glTextures.size()) slot = face.textureSlot;
    if (!FaceValid(face, vertices, texCoords)) continue;
    if (triangles == MostTriangles) break;
    // A run is drawn by one call: past the most a call should submit, the next begins.
    const bool twoSided = face.twoSided != 0;
    if (runs.empty() || runs.back().slot != slot || runs.back().twoSided != twoSided ||
        runs.back().count == static_cast<int32_t>(SubmissionPacer::MostTrianglesPerCall))
      runs.push_back(FaceRun{slot, triangles, 0, twoSided});
    const Vec3 corners[3] = {vertices[face.vertexIndex[0]], vertices[face.vertexIndex[1]],
                             vertices[face.vertexIndex[2]]};
    Vec3 normal = TriangleNormal(corners);
    for (int c : {0, 2, 1}) {
      const RsmTexCoord& t = texCoords[face.texCoordIndex[c]];
      runCorners.insert(runCorners.end(),
                        {t.u, t.v, normal.x, normal.y, normal.z, corners[c].x, corners[c].y, corners[c].z});
    }
    if (triangles == 0) runsLow = runsHigh = corners[0];
    for (const Vec3& corner : corners) {
      runsLow = Vec3{std::min(runsLow.x, corner.x), std::min(runsLow.y, corner.y), std::min(runsLow.z, corner.z)};
      runsHigh = Vec3{std::max(runsHigh.x, corner.x), std::max(runsHigh.y, corner.y), std::max(runsHigh.z, corner.z)};
    }
    ++runs.back().count;
    ++triangles;
  }
  // Lists and smooth corners of an earlier layout are of other runs.
  runLists = 0;
  listsTried = false;
  smoothBuilt = false;
  smoothCorners = std::vector<float>();
  smoothLists = 0;
  smoothListsTried = false;
}

namespace {

// One display list per run of corners, or 0 when the context makes none.
uint32_t MakeRunLists(const std::vector<RsmNode::FaceRun>& runs, const std::vector<float>& corners) {
  if (runs.empty()) return 0;
  GLuint first = glGenLists(static_cast<GLsizei>(runs.size()));
  if (first == 0) return 0;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glInterleavedArrays(GL_T2F_N3F_V3F, 0, corners.data());
  for (size_t r = 0; r < runs.size(); ++r) {
    glNewList(first + static_cast<GLuint>(r), GL_COMPILE);
    glDrawArrays(GL_TRIANGLES, runs[r].first * 3, runs[r].count * 3);
    glEndList();
  }
  glPopClientAttrib();
  return first;
}

}  // namespace

// Arrays sent from client memory are copied for every draw; a list keeps its
// vertices on the other side once, which matters when many instances share a node.
void RsmNode::PrepareLists() {
  if (listsTried) return;
  listsTried = true;
  runLists = MakeRunLists(runs, runCorners);
}

// The faces in the order of the run corners: every valid face, corners 0, 2, 1.
void RsmNode::PrepareSmoothShading(bool lists) {
  if (smoothBuilt) {
    if (lists && !smoothListsTried) {
      smoothListsTried = true;
      smoothLists = MakeRunLists(runs, smoothCorners);
    }
    return;
  }
  const std::vector<float>& flat = runCorners;
  std::vector<ShadedFace> shaded;
  shaded.reserve(flat.size() / 24);
  for (const RsmFace& face : faces) {
    if (!FaceValid(face, vertices, texCoords)) continue;
    const Vec3 corners[3] = {vertices[face.vertexIndex[0]], vertices[face.vertexIndex[1]],
                             vertices[face.vertexIndex[2]]};
    std::array<uint32_t, 3> ids{};
    std::array<Vec3, 3> points{};
    int at = 0;
    for (int c : {0, 2, 1}) {
      ids[at] = static_cast<uint32_t>(face.vertexIndex[c]);
      points[at++] = corners[c];
    }
    shaded.push_back(ShadedFace{ids, points, TriangleNormal(corners), &face.smoothGroup, 1});
  }
  std::vector<Vec3> normals = SmoothCornerNormals(shaded);
  smoothCorners = flat;
  for (size_t corner = 0; corner < normals.size() && corner * 8 + 8 <= smoothCorners.size(); ++corner) {
    float* n = &smoothCorners[corner * 8 + 2];
    n[0] = normals[corner].x, n[1] = normals[corner].y, n[2] = normals[corner].z;
  }
  smoothBuilt = true;
  if (lists) PrepareSmoothShading(true);
}

uint32_t RsmNode::RunTexture(const FaceRun& run) const { return run.slot < glTextures.size() ? glTextures[run.slot] : 0; }

bool RsmNode::RunBlended(const FaceRun& run) const {
  return run.slot < textureAlpha.size() && textureAlpha[run.slot] != 0;
}

bool RsmNode::RunDropsTexels(const FaceRun& run) const {
  return run.slot >= textureDropping.size() || textureDropping[run.slot] != 0;
}

void RsmNode::SetLastCornerAttributes() const {
  if (runCorners.empty()) return;
  const float* last = &runCorners[runCorners.size() - 8];
  glNormal3f(last[2], last[3], last[4]);
  glTexCoord2f(last[0], last[1]);
}

void RsmNode::DrawRun(size_t k, bool smooth) const {
  if (k >= runs.size()) return;
  const uint32_t lists = smooth ? smoothLists : runLists;
  if (lists != 0) {
    glCallList(lists + static_cast<GLuint>(k));
    return;
  }
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glInterleavedArrays(GL_T2F_N3F_V3F, 0, (smooth ? SmoothCorners() : runCorners).data());
  glDrawArrays(GL_TRIANGLES, runs[k].first * 3, runs[k].count * 3);
  glPopClientAttrib();
}

void RsmNode::DrawFacesGrouped(ModelShading shading, bool hideBacks) const {
  if (runs.empty()) return;
  bool lit = shading != ModelShading::Plain;
  bool smooth = shading == ModelShading::Smooth;
  float m[16];
  if (hideBacks) glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float det = hideBacks ? LinearDeterminant(m) : 0;
  bool culling = false;
  if (lit) glEnable(GL_LIGHTING);
  for (size_t k = 0; k < runs.size(); ++k) {
    const FaceRun& run = runs[k];
    // The same texture, blending and alpha test as the faces one by one would set.
    bool blend = RunBlended(run);
    glBindTexture(GL_TEXTURE_2D, RunTexture(run));
    BeginFaceState(blend);
    if (hideBacks) culling = SetFaceSides(SidesOf(run.twoSided, 1), det);
    DrawRun(k, smooth);
    EndFaceState(blend);
  }
  if (culling) glDisable(GL_CULL_FACE);
  if (lit) glDisable(GL_LIGHTING);
  // Arrays leave the current normal and texture coordinate undefined.
  SetLastCornerAttributes();
}
