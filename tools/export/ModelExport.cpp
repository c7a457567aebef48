/*
 * Turns a loaded model of either generation into glTF meshes, nodes and animation channels.
 * AddModelMeshes comes first and fills a ModelMeshes record with a mesh index per model node, or
 * -1 for none; AddModelCopy then builds a new node tree for each placing and points it at those
 * shared meshes. The same record keeps the key tracks, so the first copy writes times and values
 * and later copies add channels that refer to them. Channels gather in the caller's
 * AnimationChannels until AddAnimation moves them into the glTF model.
 */
#include "tools/export/ModelExport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gamedata/formats/RsmKeys.h"
#include "gamedata/formats/RsmPose.h"
#include "gamedata/formats/Rsm2Pose.h"
#include "tools/export/ExportTextures.h"
#include "tools/export/NodeTransforms.h"
#include "viewer/model/ModelShading.h"
#include "viewer/model/RsmModel.h"
#include "viewer/model/SmoothNormals.h"

namespace {

// One corner as the viewer sends it.
struct Corner {
  Vec3 point, normal;
  std::array<float, 2> uv;
};

// Faces by the texture they are drawn with, in the order each texture first comes.
struct FaceGroups {
  std::vector<int> order;  // material per group
  std::map<int, std::vector<Corner>> corners;
  // A material's list is empty only before its first face, so that is the moment it enters order.
  // Walking the map instead would give the groups by material number.
  void Add(int material, const Corner (&face)[3]) {
    auto& list = corners[material];
    if (list.empty()) order.push_back(material);
    list.insert(list.end(), face, face + 3);
  }
};

// glTF allows no NaN or infinity in its vertex data, so a broken coordinate becomes 0 and the rest
// of the mesh is kept.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
// The value as a float, or fallback where it is not a finite one.
float FiniteOr(double v, float fallback) {
  // A double can be finite and still too large for a float, such as 1e39; the second test catches
  // that before the cast.
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? float(v) : fallback;
}

// Returns the new mesh's index, or -1 when there are no faces, since a glTF mesh must have at
// least one primitive. The trees read -1 as a node without a mesh.
int MeshOf(GltfBuilder& builder, const FaceGroups& groups, const std::string& name) {
  if (groups.order.empty()) return -1;
  tinygltf::Mesh mesh;
  mesh.name = name;
  for (int material : groups.order) {
    const std::vector<Corner>& corners = groups.corners.at(material);
    // No index list is written: each run of three corners is one triangle, so two faces sharing an
    // edge give six points, not four. This lets a shared vertex have a different normal or texture
    // coordinate in each face.
    std::vector<Vec3> points, normals;
    std::vector<std::array<float, 2>> uvs;
    for (const Corner& c : corners) {
      points.push_back(Vec3{Finite(c.point.x), Finite(c.point.y), Finite(c.point.z)});
      normals.push_back(UnitOrUp(c.normal.x, c.normal.y, c.normal.z));
      uvs.push_back({Finite(c.uv[0]), Finite(c.uv[1])});
    }
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    primitive.attributes["POSITION"] = builder.AddVec3(points, true);
    primitive.attributes["NORMAL"] = builder.AddVec3(normals, false);
    primitive.attributes["TEXCOORD_0"] = builder.AddVec2(uvs);
    mesh.primitives.push_back(primitive);
  }
  builder.Model().meshes.push_back(mesh);
  return int(builder.Model().meshes.size() - 1);
}

template <typename T>
bool InRange(int index, const std::vector<T>& items) {
  return index >= 0 && static_cast<size_t>(index) < items.size();
}

// A first-generation node's mesh: its faces in the frame of its mesh shift and node
// matrix, which are its own alone (its children never see them), so they are put
// into the points rather than into a node.
int FirstGenerationMesh(GltfBuilder& builder, TextureLibrary& textures, const RsmModel& model, const RsmNode& node,
                        const RsmNodeSteps& steps, uint64_t& triangles) {
  const bool unlit = ShadingOf(model.shadeType, true) == ModelShading::Plain;
  const bool smooth = ShadingOf(model.shadeType, true) == ModelShading::Smooth;
  const Affine frame = RsmMeshFrame(Affine(), steps);
  // Where the frame stretches unevenly, a normal moved like a point would no longer stand at right
  // angles to its face, so normals get a transform of their own.
  const Affine normalFrame = NormalTransform(frame);
  const bool mirrored = Determinant(frame) < 0;

  // kept, shaded and materials run in step: entry f is the same face in all three, and a dropped
  // face enters none of them. They hold pointers into node.faces, which must not change meanwhile.
  std::vector<const RsmFace*> kept;
  std::vector<ShadedFace> shaded;
  std::vector<int> materials;
  size_t slot = 0;
  for (const RsmFace& face : node.faces) {
    // A slot outside the node's list keeps the previous face's slot (0 at first).
    if (face.textureSlot < node.textureIndices.size()) slot = face.textureSlot;
    // The slot is taken over before this test, so a face dropped for a bad index still passes its
    // slot on to the faces after it.
    bool valid = true;
    for (int c = 0; c < 3; ++c)
      valid = valid && InRange(face.vertexIndex[c], node.vertices) && InRange(face.texCoordIndex[c], node.texCoords);
    if (!valid) continue;
    // With an empty texture list slot stays 0 and still fails the size test, so the face gets the
    // plain material, as it does when the list names a texture the model lacks.
    const int material =
        slot < node.textureIndices.size() && InRange(node.textureIndices[slot], model.textureNames)
            ? textures.ModelMaterial(NameText(model.textureNames[size_t(node.textureIndices[slot])]), unlit)
            : textures.PlainMaterial(unlit);
    kept.push_back(&face);
    materials.push_back(material);
    const Vec3 p[3] = {node.vertices[size_t(face.vertexIndex[0])], node.vertices[size_t(face.vertexIndex[1])],
                       node.vertices[size_t(face.vertexIndex[2])]};
    // Corners go in as 0, 2, 1, the order they are drawn in, while the normal is taken from the
    // file's order. The smoothed normals are read back by this drawn order below, so the two must
    // change together.
    shaded.push_back(ShadedFace{{uint32_t(face.vertexIndex[0]), uint32_t(face.vertexIndex[2]), uint32_t(face.vertexIndex[1])},
                                {p[0], p[2], p[1]}, TriangleNormal(p), &face.smoothGroup, 1});
  }
  std::vector<Vec3> smoothNormals;
  if (smooth) smoothNormals = SmoothCornerNormals(shaded);
  FaceGroups groups;
  for (size_t f = 0; f < kept.size(); ++f) {
    const RsmFace& face = *kept[f];
    Corner corners[3];
    const int order[3] = {0, 2, 1};  // counter-clockwise for the face's normal, as drawn
    for (int k = 0; k < 3; ++k) {
      // k counts corners as drawn and c as the file has them: k = 1 reads vertex and texture
      // coordinate 2, but its smoothed normal is at f * 3 + 1.
      const int c = order[k];
      const Vec3 v = node.vertices[size_t(face.vertexIndex[c])];
      const RsmTexCoord& t = node.texCoords[size_t(face.texCoordIndex[c])];
      // The face's flat normal serves when the model is not smooth, and also where the smoothed
      // list has no entry for this corner.
      const Vec3 n = smooth && f * 3 + size_t(k) < smoothNormals.size() ? smoothNormals[f * 3 + size_t(k)] : shaded[f].normal;
      double in[3] = {v.x, v.y, v.z}, out[3];
      frame.Apply(in, out);
      double nin[3] = {n.x, n.y, n.z};
      double nout[3] = {0, 0, 0};
      // Only the 3 by 3 part is applied, because a normal is a direction and must not be shifted.
      for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 3; ++j) nout[r] += normalFrame.m[r][j] * nin[j];
      corners[k] = Corner{Vec3{float(out[0]), float(out[1]), float(out[2])}, UnitOrUp(nout[0], nout[1], nout[2]), {t.u, t.v}};
    }
    // A mirroring mesh frame turns the faces over; they keep the side GL sees them from.
    if (mirrored) std::swap(corners[1], corners[2]);
    groups.Add(materials[f], corners);
    ++triangles;
  }
  return MeshOf(builder, groups, NameText(node.linkName));
}

// Works as the first generation does, but leaves points and normals in the node's own frame: here
// the whole transform is carried by the glTF nodes, so there is no mesh frame and no mirroring to
// undo.
int SecondGenerationMesh(GltfBuilder& builder, TextureLibrary& textures, const Rsm2Data& data, const Rsm2NodeData& node,
                         uint64_t& triangles) {
  const bool unlit = ShadingOf(data.shadeType, true) == ModelShading::Plain;
  const bool smooth = ShadingOf(data.shadeType, true) == ModelShading::Smooth;
  std::vector<const Rsm2Face*> kept;
  std::vector<ShadedFace> shaded;
  std::vector<int> materials;
  size_t slot = 0;
  for (const Rsm2Face& face : node.faces) {
    // An id outside the node's list keeps the previous face's slot, and a face dropped below still
    // changes it.
    if (face.textureId < node.textureIndices.size()) slot = face.textureId;
    bool valid = true;
    for (int c = 0; c < 3; ++c)
      valid = valid && face.vertexIds[c] < node.vertices.size() && face.texCoordIds[c] < node.texCoords.size();
    if (!valid) continue;
    const int material = slot < node.textureIndices.size() && InRange(node.textureIndices[slot], data.textureNames)
                             ? textures.ModelMaterial(data.textureNames[size_t(node.textureIndices[slot])], unlit)
                             : textures.PlainMaterial(unlit);
    kept.push_back(&face);
    materials.push_back(material);
    const Vec3 p[3] = {node.vertices[face.vertexIds[0]], node.vertices[face.vertexIds[1]], node.vertices[face.vertexIds[2]]};
    // A face may belong to several smoothing groups here, so the whole list is passed, where the
    // older format passes one.
    shaded.push_back(ShadedFace{{face.vertexIds[0], face.vertexIds[2], face.vertexIds[1]}, {p[0], p[2], p[1]},
                                TriangleNormal(p), face.smoothGroups.data(), face.smoothGroups.size()});
  }
  std::vector<Vec3> smoothNormals;
  if (smooth) smoothNormals = SmoothCornerNormals(shaded);
  FaceGroups groups;
  for (size_t f = 0; f < kept.size(); ++f) {
    const Rsm2Face& face = *kept[f];
    Corner corners[3];
    const int order[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
      const int c = order[k];
      const Rsm2TexCoord& t = node.texCoords[face.texCoordIds[c]];
      const Vec3 n = smooth && f * 3 + size_t(k) < smoothNormals.size() ? smoothNormals[f * 3 + size_t(k)] : shaded[f].normal;
      corners[k] = Corner{node.vertices[face.vertexIds[c]], n, {t.u, t.v}};
    }
    groups.Add(materials[f], corners);
    ++triangles;
  }
  return MeshOf(builder, groups, node.name);
}

// Quat holds x, y, z, w, which is also glTF's order, so nothing is rearranged.
std::vector<double> ToVector(const Quat& q) { return {q[0], q[1], q[2], q[3]}; }

// Key times as glTF wants them: from 0, rising strictly.
template <typename Key>
std::vector<int32_t> KeyFrames(const std::vector<Key>& keys, int32_t last) {
  // Keys that repeat, step back or lie past last are skipped, and last is added if no key reached
  // it. Keys at 0, 10, 10, 5 and 40 with last = 30 give 0, 10, 30. With last = 0 only the frame 0
  // remains.
  std::vector<int32_t> frames = {0};
  for (const Key& key : keys)
    if (key.frame > frames.back() && key.frame <= last) frames.push_back(key.frame);
  if (last > frames.back()) frames.push_back(last);
  return frames;
}

// The track holds accessor indices, which copies of a model can share, but the sampler's index
// counts within this AnimationChannels, so each channel gets a sampler of its own.
void AddChannel(AnimationChannels& animation, const ModelMeshes::Track& track, int node, const std::string& path) {
  tinygltf::AnimationSampler sampler;
  sampler.input = track.times;
  sampler.output = track.values;
  sampler.interpolation = "LINEAR";
  animation.samplers.push_back(sampler);
  tinygltf::AnimationChannel channel;
  channel.sampler = int(animation.samplers.size() - 1);
  channel.target_node = node;
  channel.target_path = path;
  animation.channels.push_back(channel);
}

// The node tree of a first-generation model under parent, from node n.
class FirstGenerationTree {
 public:
  // The tree keeps references only, so the builder, model, meshes and animation must outlive it.
  FirstGenerationTree(GltfBuilder& b, const RsmModel& m, ModelMeshes& meshesIn, AnimationChannels& a)
      : builder(b), model(m), meshes(meshesIn), animation(a) {}

  size_t Count() const {
    // The declared count is not enough to index by: 5 declared with 3 nodes and 4 parents gives 3,
    // so every index below Count() is valid in both lists.
    const size_t declared = model.nodeCount > 0 ? size_t(model.nodeCount) : 0;
    return std::min({declared, model.nodes.size(), model.parents.size()});
  }

  // Two glTF nodes per node: the scale and shift (translation S·shift, scale S, as
  // scaling then shifting is), and below it the rotation, whose node holds the mesh
  // and the children. One glTF node can't hold both: it scales after it turns.
  void Add(int parent, size_t n, bool root, int depth) {
    // The loop below skips a node that is its own parent but not a longer ring, such as 0 under 1
    // and 1 under 0. The depth limit is what ends such a walk.
    if (depth > int(RsmMaxNodes) + 1) return;
    const RsmNode& node = model.nodes[n];
    const RsmBox box{model.boxMax, model.boxMin, model.boxCenter};
    const RsmNodeSteps steps = RsmNodeStepsAt(node, root, box, 0);
    tinygltf::Node shift;
    shift.name = NameText(node.linkName);
    // Scaling after shifting is S·(p + shift) = S·p + S·shift. With scale 2 and shift 3 the node
    // needs translation 6, because glTF adds the translation after the scale.
    shift.translation = {double(steps.scale.x) * steps.shift.x, double(steps.scale.y) * steps.shift.y,
                         double(steps.scale.z) * steps.shift.z};
    shift.scale = {steps.scale.x, steps.scale.y, steps.scale.z};
    const int shiftNode = builder.AddNode(shift);
    builder.AddChild(parent, shiftNode);

    tinygltf::Node turn;
    turn.name = shift.name + " rotation";
    const Quaternion key = KeyRotation(node.rotKeys, 0);
    turn.rotation = ToVector(steps.keyed ? UnitQuat(Quat{key.x, key.y, key.z, key.w})
                                         : QuatOfDegrees(steps.rotationDegrees, steps.rotationAxis));
    // The mesh was built with the mesh frame already in its points, so nothing more of that frame
    // appears in the nodes.
    if (n < meshes.meshOfNode.size() && meshes.meshOfNode[n] >= 0) turn.mesh = meshes.meshOfNode[n];
    const int turnNode = builder.AddNode(turn);
    builder.AddChild(shiftNode, turnNode);
    // The rotation set above is the pose at frame 0, which importers show when no animation plays;
    // the channel replaces it during playback.
    if (steps.keyed) Animate(n, node, turnNode);

    // Children hang under the turned node and so inherit this node's scale, shift and rotation,
    // but not its mesh frame.
    for (size_t i = 0; i < Count(); ++i)
      if (i != n && model.parents[i] >= 0 && size_t(model.parents[i]) == n) Add(turnNode, i, false, depth + 1);
  }

 private:
  // The keys' clock counts milliseconds; the viewer blends them as it goes and
  // starts again at the last key.
  void Animate(size_t n, const RsmNode& node, int target) {
    // A negative times marks a track not yet written. The first copy of the model samples the keys
    // and stores the accessors; later copies go straight to AddChannel.
    ModelMeshes::Track& track = meshes.tracks[{n, "rotation"}];
    if (track.times < 0) {
      int32_t last = 0;
      // The end is the largest key time, not the last key in the list, so keys out of order don't
      // shorten the loop.
      for (const RsmRotKey& key : node.rotKeys) last = std::max(last, key.frame);
      std::vector<int32_t> frames = KeyFrames(node.rotKeys, last);
      std::vector<float> times;
      std::vector<std::array<float, 4>> values;
      Quat previous{0, 0, 0, 1};
      for (int32_t frame : frames) {
        const Quaternion k = KeyRotation(node.rotKeys, frame);
        // q and -q are the same turn, but blending between opposite signs goes the long way round.
        // Each key is therefore given the sign nearer to the one before it.
        Quat q = SameSide(UnitQuat(Quat{k.x, k.y, k.z, k.w}), previous);
        previous = q;
        times.push_back(float(frame / 1000.0));
        values.push_back({float(q[0]), float(q[1]), float(q[2]), float(q[3])});
      }
      // A single time is no movement: no channel is added and the node keeps its rest rotation.
      // The track stays unwritten, so a later copy ends here as well.
      if (times.size() < 2) return;
      track.times = builder.AddTimes(times);
      track.values = builder.AddVec4(values);
      // The record ends up with the length in seconds of the longest track written for this model.
      meshes.seconds = std::max(meshes.seconds, double(times.back()));
    }
    AddChannel(animation, track, target, "rotation");
  }

  GltfBuilder& builder;
  const RsmModel& model;
  ModelMeshes& meshes;
  AnimationChannels& animation;
};

// Far deeper than any model's tree (real files: a few levels).
constexpr int MaxTreeDepth = 1000;

// Key times are divided by this rate, so zero, negative and non-finite values fall back to 30.
double FramesPerSecond(const Rsm2Data& data) {
  return std::isfinite(data.framesPerSecond) && data.framesPerSecond > 0 ? data.framesPerSecond : 30.0;
}

// Builds one glTF node per model node, or two where the stored matrix shears. The mesh and the
// children go on the innermost one, so that they take in the whole transform.
class SecondGenerationTree {
 public:
  SecondGenerationTree(GltfBuilder& b, const Rsm2Data& d, ModelMeshes& meshesIn, AnimationChannels& a)
      : builder(b), data(d), meshes(meshesIn), animation(a) {}

  void Add(int parent, size_t n, int depth) {
    // The tree is walked by recursion: a hostile chain of nodes ends here, not in the stack.
    if (depth > MaxTreeDepth) return;
    const Rsm2NodeData& node = data.nodes[n];
    const Rsm2LocalSteps steps = Rsm2LocalStepsAt(data, node, 0);
    tinygltf::Node out;
    out.name = node.name;
    out.translation = {steps.translation.t[0], steps.translation.t[1], steps.translation.t[2]};
    // Without rotation keys the stored matrices' quotient may scale too: that part joins
    // the scale; one that shears takes a second node, turned again, which the keys' scale follows.
    const bool sheared = node.rotKeys.empty() && !ColumnsOrthogonal(steps.rotation);
    RotationAndScale split;
    tinygltf::Node inner;
    if (sheared) {
      // A glTF node scales before it turns, so outer over inner multiplies out as first · scale ·
      // second · key scale. Both nodes are needed, since one can't hold a turn on each side of a
      // scale.
      const TurnScaleTurn parts = SplitSheared(steps.rotation);
      out.rotation = ToVector(parts.first);
      out.scale = {parts.scale[0], parts.scale[1], parts.scale[2]};
      inner.name = node.name + " shear";
      inner.rotation = ToVector(parts.second);
      inner.scale = {steps.scale.m[0][0], steps.scale.m[1][1], steps.scale.m[2][2]};
    } else {
      // With rotation keys the matrix is read as a pure turn and split keeps its initial scale;
      // without them the stored matrix may hold a scale, which SplitLinear separates.
      if (!node.rotKeys.empty()) split.rotation = QuatOfRotation(steps.rotation);
      else split = SplitLinear(steps.rotation);
      out.rotation = ToVector(split.rotation);
      // Both scales lie along the same axes with no turn between them, so they multiply per axis:
      // 2 stored and 1.5 from the keys make 3.
      out.scale = {split.scale[0] * steps.scale.m[0][0], split.scale[1] * steps.scale.m[1][1],
                   split.scale[2] * steps.scale.m[2][2]};
    }
    if (!node.textureAnimations.empty()) out.extras = TextureAnimationExtras(node);
    const int outer = builder.AddNode(out);
    builder.AddChild(parent, outer);
    int index = outer;
    if (sheared) {
      index = builder.AddNode(inner);
      builder.AddChild(outer, index);
    }
    // The node is looked up by index after the nodes were added, because adding to the list can
    // move its elements and a reference taken earlier would dangle.
    if (n < meshes.meshOfNode.size() && meshes.meshOfNode[n] >= 0) builder.Model().nodes[size_t(index)].mesh = meshes.meshOfNode[n];
    if (data.animationLength > 0) {
      // Scale keys go to index, the inner node when there is one, as that is where the keys' scale
      // was put. Rotation keys rule out shear, so for them outer is the only node.
      if (!node.posKeys.empty()) Animate(n, node.posKeys, "translation", outer, split);
      if (!node.rotKeys.empty()) Animate(n, node.rotKeys, "rotation", outer, split);
      if (!node.scaleKeys.empty()) Animate(n, node.scaleKeys, "scale", index, split);
    }
    for (size_t i = 0; i < data.nodes.size(); ++i)
      if (i != n && data.nodes[i].parent >= 0 && size_t(data.nodes[i].parent) == n) Add(index, i, depth + 1);
  }

 private:
  // Sampled by the viewer's own steps at each key and at both ends of the loop.
  template <typename Key>
  void Animate(size_t n, const std::vector<Key>& keys, const std::string& path, int target,
               const RotationAndScale& split) {
    // Tracks are stored by node and path, so the translation, rotation and scale of one node keep
    // separate times and values.
    ModelMeshes::Track& track = meshes.tracks[{n, path}];
    if (track.times < 0) {
      const Rsm2NodeData& node = data.nodes[n];
      // Each track runs to the model's animationLength, not to its own last key, so all nodes loop
      // together.
      std::vector<int32_t> frames = KeyFrames(keys, data.animationLength);
      const double fps = FramesPerSecond(data);
      std::vector<float> times;
      std::vector<Vec3> vectors;
      std::vector<std::array<float, 4>> quats;
      Quat previous{0, 0, 0, 1};
      for (int32_t frame : frames) {
        const Rsm2LocalSteps steps = Rsm2LocalStepsAt(data, node, float(frame));
        // Frames become seconds: frame 45 at 30 frames a second is 1.5.
        times.push_back(float(frame / fps));
        // A key that is not a number stands still (no shift, no scale), as a node's own fields do.
        if (path == "translation") {
          vectors.push_back(Vec3{FiniteOr(steps.translation.t[0], 0), FiniteOr(steps.translation.t[1], 0),
                                 FiniteOr(steps.translation.t[2], 0)});
        } else if (path == "scale") {
          // A channel replaces the node's scale instead of multiplying it, so the stored part has
          // to be worked in again at every key. Leaving it out would make the node jump to another
          // size when playback starts.
          vectors.push_back(Vec3{FiniteOr(split.scale[0] * steps.scale.m[0][0], 1),
                                 FiniteOr(split.scale[1] * steps.scale.m[1][1], 1),
                                 FiniteOr(split.scale[2] * steps.scale.m[2][2], 1)});
        } else {
          Quat q = SameSide(QuatOfRotation(steps.rotation), previous);
          previous = q;
          quats.push_back({float(q[0]), float(q[1]), float(q[2]), float(q[3])});
        }
      }
      if (times.size() < 2) return;
      track.times = builder.AddTimes(times);
      track.values = path == "rotation" ? builder.AddVec4(quats) : builder.AddVec3(vectors, false, 0);
      meshes.seconds = std::max(meshes.seconds, double(times.back()));
    }
    AddChannel(animation, track, target, path);
  }

  // Moving textures are kept as the file gives them: glTF has no way of animating
  // a texture's coordinates that the common importers read.
  static tinygltf::Value TextureAnimationExtras(const Rsm2NodeData& node) {
    // The position in this table is the channel's type number in the file, so the order must not
    // change.
    static const char* const Kinds[] = {"u offset", "v offset", "u scale", "v scale", "rotation"};
    tinygltf::Value::Array list;
    for (const Rsm2TextureAnimation& moving : node.textureAnimations) {
      tinygltf::Value::Array channels;
      for (const Rsm2TextureChannel& channel : moving.channels) {
        tinygltf::Value::Array frames;
        // Each frame is a pair of frame number and value. The number stays in the file's frames
        // and is not turned into seconds, unlike the node tracks.
        for (const Rsm2TextureFrame& f : channel.frames)
          frames.push_back(tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(f.frame), tinygltf::Value(double(f.value))}));
        tinygltf::Value::Object c;
        // Type 2 is written as "u scale"; a number outside 0 to 4 is kept as a number, so nothing
        // from the file is lost.
        c["type"] = channel.type >= 0 && channel.type <= 4 ? tinygltf::Value(std::string(Kinds[channel.type]))
                                                           : tinygltf::Value(channel.type);
        c["frames"] = tinygltf::Value(frames);
        channels.push_back(tinygltf::Value(c));
      }
      tinygltf::Value::Object entry;
      entry["textureSlot"] = tinygltf::Value(moving.textureId);
      entry["channels"] = tinygltf::Value(channels);
      list.push_back(tinygltf::Value(entry));
    }
    tinygltf::Value::Object extras;
    extras["textureAnimations"] = tinygltf::Value(list);
    return tinygltf::Value(extras);
  }

  GltfBuilder& builder;
  const Rsm2Data& data;
  ModelMeshes& meshes;
  AnimationChannels& animation;
};

}  // namespace

// Call this once per model and pass the result to every AddModelCopy of it. meshOfNode follows the
// model's own node order, which is how the trees look meshes up.
ModelMeshes AddModelMeshes(GltfBuilder& builder, TextureLibrary& textures, const RsmModel& model) {
  ModelMeshes meshes;
  if (model.IsSecondGeneration()) {
    const Rsm2Data& data = model.rsm2.data;
    // Nodes without usable faces push -1 too, which keeps the positions in step with data.nodes.
    for (const Rsm2NodeData& node : data.nodes)
      meshes.meshOfNode.push_back(SecondGenerationMesh(builder, textures, data, node, meshes.triangles));
    return meshes;
  }
  meshes.meshOfNode.assign(model.nodes.size(), -1);
  // The tree serves here for its Count() alone, and none stays empty.
  AnimationChannels none;
  FirstGenerationTree tree(builder, model, meshes, none);
  const RsmBox box{model.boxMax, model.boxMin, model.boxCenter};
  // Only the nodes the drawing reaches from the root are drawn.
  std::vector<uint8_t> reached(model.nodes.size(), 0);
  std::vector<std::pair<size_t, bool>> stack;
  if (tree.Count() > 0) stack.push_back({0, true});
  while (!stack.empty()) {
    auto [n, root] = stack.back();
    stack.pop_back();
    // Visiting a node once ends the walk even when the parents form a ring, and keeps a mesh from
    // being built twice.
    if (reached[n]) continue;
    reached[n] = 1;
    // The steps must match those FirstGenerationTree::Add takes for the same node, with the same
    // root flag, box and frame 0, or the points would not fit the nodes above them.
    const RsmNodeSteps steps = RsmNodeStepsAt(model.nodes[n], root, box, 0);
    meshes.meshOfNode[n] = FirstGenerationMesh(builder, textures, model, model.nodes[n], steps, meshes.triangles);
    for (size_t i = 0; i < tree.Count(); ++i)
      if (i != n && model.parents[i] >= 0 && size_t(model.parents[i]) == n) stack.push_back({i, false});
  }
  return meshes;
}

// Returns the copy's top node, which is given no parent here, so the caller has to attach it. The
// channels are added to animation, which several copies can share.
int AddModelCopy(GltfBuilder& builder, const RsmModel& model, ModelMeshes& meshes, const std::string& name,
                 Vec3 position, Vec3 rotation, Vec3 scale, AnimationChannels& animation) {
  tinygltf::Node placed;
  placed.name = name;
  // Game heights grow downwards and glTF's upwards, so a position of y = -10 is written as 10, and
  // the y scale below changes sign for the same reason.
  placed.translation = {position.x, -double(position.y), position.z};
  placed.rotation = ToVector(QuatProduct(QuatProduct(QuatOfDegrees(rotation.x, {1, 0, 0}), QuatOfDegrees(rotation.y, {0, 1, 0})),
                                         QuatOfDegrees(rotation.z, {0, 0, 1})));
  placed.scale = {scale.x, -double(scale.y), scale.z};
  const int top = builder.AddNode(placed);
  if (model.IsSecondGeneration()) {
    const Rsm2Data& data = model.rsm2.data;
    // This node sits directly below placed, so the two signs meet with no turn between them: a y
    // scale of 2 is -2 above and -1 here, which makes 2 again.
    tinygltf::Node flip;
    flip.name = name + " y flip";
    // These models are stored with y pointing the other way from the older ones.
    flip.scale = {1, -1, 1};
    const int flipNode = builder.AddNode(flip);
    builder.AddChild(top, flipNode);
    SecondGenerationTree tree(builder, data, meshes, animation);
    for (size_t n = 0; n < data.nodes.size(); ++n) {
      // A parent outside the list marks a root, and there may be several. A node that names itself
      // has a parent within the list and is not taken as one.
      const int32_t parent = data.nodes[n].parent;
      if (parent < 0 || size_t(parent) >= data.nodes.size()) tree.Add(flipNode, n, 0);
    }
    return top;
  }
  FirstGenerationTree tree(builder, model, meshes, animation);
  // Node 0 is the root, as in AddModelMeshes, so what is placed here is what was given meshes
  // there.
  if (tree.Count() > 0) tree.Add(top, 0, true, 0);
  return top;
}

// Call this after the last copy that shares the animation, because its channels and samplers are
// moved out. Both lists move whole, so the sampler numbers in the channels still fit. Without
// channels nothing is written, as glTF doesn't allow an empty animation.
void AddAnimation(GltfBuilder& builder, AnimationChannels& animation, const std::string& name) {
  if (animation.channels.empty()) return;
  tinygltf::Animation out;
  out.name = name;
  out.channels = std::move(animation.channels);
  out.samplers = std::move(animation.samplers);
  builder.Model().animations.push_back(std::move(out));
}
