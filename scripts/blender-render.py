# Opens a glTF document in Blender (headless) and renders a picture of it with Cycles:
#   blender -b --factory-startup --python scripts/blender-render.py -- IN.glb OUT.png [WIDTH HEIGHT [SAMPLES]]
# Prints one line "morvic-blender: {json}" with what Blender read: objects, meshes,
# actions, and the animation's length in seconds. Used by the export's tests and for
# the README's picture (docs/export-blender.png).
import json
import math
import sys

# Debian 12's glTF importer still asks numpy for the alias that numpy 1.24 removed.
import numpy
if "bool" not in numpy.__dict__:
    numpy.bool = bool

import bpy
from mathutils import Vector

args = sys.argv[sys.argv.index("--") + 1:]
source, picture = args[0], args[1]
width = int(args[2]) if len(args) > 2 else 640
height = int(args[3]) if len(args) > 3 else 360
samples = int(args[4]) if len(args) > 4 else 8

bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=source)
scene = bpy.context.scene

objects = list(scene.objects)
meshes = [o for o in objects if o.type == "MESH"]
actions = list(bpy.data.actions)
frame_start, frame_end = None, None
for action in actions:
    start, end = action.frame_range
    frame_start = start if frame_start is None else min(frame_start, start)
    frame_end = end if frame_end is None else max(frame_end, end)
fps = scene.render.fps / scene.render.fps_base
seconds = (frame_end - frame_start) / fps if actions else 0.0

# Frame every mesh: a camera looking down at 35 degrees from the south-east.
low = Vector((math.inf,) * 3)
high = Vector((-math.inf,) * 3)
for o in meshes:
    for corner in o.bound_box:
        p = o.matrix_world @ Vector(corner)
        low = Vector(map(min, low, p))
        high = Vector(map(max, high, p))
if not meshes:
    low, high = Vector((-1, -1, -1)), Vector((1, 1, 1))
centre = (low + high) / 2
size = max((high - low).length, 0.01)
camera_data = bpy.data.cameras.new("camera")
camera_data.lens = 35
camera_data.clip_end = size * 10
camera = bpy.data.objects.new("camera", camera_data)
scene.collection.objects.link(camera)
direction = Vector((1.0, -1.2, 0.9)).normalized()
camera.location = centre + direction * size * 0.95
camera.rotation_euler = (centre - camera.location).to_track_quat("-Z", "Y").to_euler()
scene.camera = camera

sun_data = bpy.data.lights.new("sun", "SUN")
sun_data.energy = 3.0
sun = bpy.data.objects.new("sun", sun_data)
sun.rotation_euler = (math.radians(50), 0, math.radians(30))
scene.collection.objects.link(sun)
world = bpy.data.worlds.new("sky")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs[0].default_value = (0.55, 0.65, 0.8, 1)
world.node_tree.nodes["Background"].inputs[1].default_value = 0.6
scene.world = world

scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = samples
scene.cycles.use_denoising = False
scene.render.resolution_x = width
scene.render.resolution_y = height
scene.render.resolution_percentage = 100
scene.render.image_settings.file_format = "PNG"
scene.render.filepath = picture
bpy.ops.render.render(write_still=True)

print("morvic-blender: " + json.dumps({
    "objects": len(objects),
    "meshes": len(meshes),
    "actions": len(actions),
    "frameStart": frame_start,
    "frameEnd": frame_end,
    "seconds": seconds,
}))
