/*
 * Builds navigation meshes from scene geometry with Recast, stores them as assets and answers
 * position and path queries through Detour. CollectSources turns colliders and links into
 * world-space triangles and link records, and Build turns those into one packed Detour tile held
 * by a NavMeshData. ToBytes and FromBytes move that tile to and from storage. NavSystem::SetData
 * copies the tile into a live Detour mesh with its query object, which the NavMesh calls and the
 * agents then share. Tiles are checked by TileIsSound both on reading and before Detour gets them,
 * since Detour follows their indices without checking. A change of mesh raises the generation
 * number.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/template/TypeRegistry.h"

namespace engine {

namespace {

// An array of characters without a closing zero, so sizeof is exactly the eight bytes that are
// written and compared.
constexpr char kMagic[8] = {'Z', 'Y', 'N', 'A', 'V', 'M', 'S', '1'};

// Appends the value's bytes as they lie in memory, so the stored form follows the byte order of
// the machine. Fit only for plain values without pointers.
template <class T>
void Put(std::vector<uint8_t>& out, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// Copies by memcpy because the offset need not suit the alignment of T. On failure the offset and
// the value stay as they were: with 10 bytes and an offset of 8, a 4-byte read finds only 2 left
// and returns false.
template <class T>
bool Get(const std::vector<uint8_t>& in, size_t& at, T& v) {
    if (in.size() - at < sizeof(T) || at > in.size()) return false;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8. Detour pads each section of a tile this
// way, so the offsets below depend on it.
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

// A Detour tile is trusted by Detour; check every count and index it follows.
// Bounds past 1e9 are refused, so a cell of 4e9 holds every tile the engine takes.
constexpr float kTileCell = 4e9f;

// Checks from the outside in: the header, then the room the sections take, then the contents of
// each section. Every stage relies on the one before it, so the order matters. Records are copied
// out before they are read, which asks nothing of the alignment of the data.
bool TileIsSound(const uint8_t* data, size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount,    h.vertCount,      h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    // The upper limit of 1048576 also keeps the arithmetic below in range: three coordinates for
    // each of that many vertices is 3145728, well inside an int.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return false;
    // Ground polygons come first and link polygons last: with 10 polygons and 2 links, offMeshBase
    // has to be 8.
    if (h.polyCount < 1 || h.vertCount < 3 || h.offMeshBase < 0 || h.offMeshBase + h.offMeshConCount != h.polyCount)
        return false;
    if (h.detailMeshCount != h.offMeshBase) return false;  // one detail mesh per ground polygon
    // Adds up the sections in the order Detour lays them out: vertices, polygons, links, detail
    // meshes, detail vertices, detail triangles, tree nodes, off-mesh connections. Changing the
    // order would make every later offset point into the wrong section.
    size_t at = Align4(sizeof(dtMeshHeader));
    const size_t vertsAt = at;
    at += Align4(sizeof(float) * 3 * static_cast<size_t>(h.vertCount));
    const size_t polysAt = at;
    at += Align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount));
    at += Align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
    const size_t detailAt = at;
    at += Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
    at += Align4(sizeof(float) * 3 * static_cast<size_t>(h.detailVertCount));
    const size_t trisAt = at;
    at += Align4(4 * static_cast<size_t>(h.detailTriCount));
    const size_t bvAt = at;
    at += Align4(sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount));
    const size_t conAt = at;
    at += Align4(sizeof(dtOffMeshConnection) * static_cast<size_t>(h.offMeshConCount));
    // Has to come before any read past the header, as all the loops below index by these offsets.
    // Bytes left over at the end are accepted.
    if (at > size) return false;
    // Coordinates whose squares stay finite: Detour's nearest-point search compares squared distances.
    auto coordinatesSound = [data](size_t at, int count) {
        for (int i = 0; i < count * 3; ++i) {
            float f;
            std::memcpy(&f, data + at + sizeof(float) * static_cast<size_t>(i), sizeof(f));
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused as well. The other range tests here do the same.
            if (!(std::fabs(f) <= 1e9f)) return false;
        }
        return true;
    };
    const size_t detailVertsAt = detailAt + Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
    // The bounds too (queries are made inside them), and their quantised size must fit
    // the 16-bit box coordinates of Detour's tree search.
    for (float f : {h.walkableHeight, h.walkableRadius, h.walkableClimb})
        if (!(f >= 0 && f <= 1e9f)) return false;
    for (int a = 0; a < 3; ++a) {
        if (!(std::fabs(h.bmin[a]) <= 1e9f && std::fabs(h.bmax[a]) <= 1e9f && h.bmin[a] <= h.bmax[a])) return false;
        // The factor is the number of tree units per world unit. At a factor of 10, an axis may be
        // at most 6553.5 units long before its box coordinates pass 65535.
        if (!(h.bvQuantFactor > 0 && (h.bmax[a] - h.bmin[a]) * h.bvQuantFactor <= 65535.0f)) return false;
    }
    if (!coordinatesSound(vertsAt, h.vertCount) || !coordinatesSound(detailVertsAt, h.detailVertCount)) return false;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, data + polysAt + sizeof(dtPoly) * static_cast<size_t>(i), sizeof(p));
        if (p.vertCount < 2 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
        const bool link = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // The place of a polygon and its type must agree, since Detour finds a link's connection
        // by its distance from offMeshBase. A link is a segment of exactly 2 vertices; ground
        // needs at least 3.
        if (link != (i >= h.offMeshBase) || (link && p.vertCount != 2) || (!link && p.vertCount < 3)) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            // A neighbour is stored as its index plus 1, with 0 for none, so a value equal to
            // polyCount is still valid. With DT_EXT_LINK set the value names a side of the tile
            // and not a polygon.
            if (!(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount) return false;
        }
        // Links have no detail mesh; reading one at this index would run past the section.
        if (link) continue;
        dtPolyDetail d;
        std::memcpy(&d, data + detailAt + sizeof(dtPolyDetail) * static_cast<size_t>(i), sizeof(d));
        // The sums are made in 64 bits because the bases are 32-bit: a base of 4294967295 plus 1
        // would otherwise wrap to 0 and pass.
        if (static_cast<int64_t>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<int64_t>(d.triBase) + d.triCount > h.detailTriCount)
            return false;
        // Detour's nearest point from outside a polygon lies on the boundary edges of
        // its detail triangles, and reads through a null vertex when there are none.
        bool hasBoundary = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            const uint8_t* tri = data + trisAt + 4 * (static_cast<size_t>(d.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                // Corner numbers count the polygon's own vertices first and its extra detail
                // vertices after them. With 4 and 2 of these, 0 to 5 are valid. The fourth byte of
                // a triangle holds the flags of its three edges.
                if (tri[k] >= p.vertCount + d.vertCount) return false;
                hasBoundary = hasBoundary || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!hasBoundary) return false;
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        std::memcpy(&n, data + bvAt + sizeof(dtBVNode) * static_cast<size_t>(i), sizeof(n));
        // A leaf holds a polygon index. An inner node holds a negative skip, used when its box is
        // missed: node 3 with -4 continues at node 7. Landing exactly on the node count is the
        // normal end of the walk.
        if (n.i >= 0 ? n.i >= h.polyCount : static_cast<int64_t>(i) - n.i > h.bvNodeCount) return false;
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        dtOffMeshConnection c;
        std::memcpy(&c, data + conAt + sizeof(dtOffMeshConnection) * static_cast<size_t>(i), sizeof(c));
        if (c.poly >= h.polyCount) return false;
        for (float f : c.pos)
            if (!(std::fabs(f) <= 1e9f)) return false;
        if (!(c.rad >= 0 && c.rad <= 1e9f)) return false;
    }
    return true;
}

// Recast's objects, freed whatever path the build takes.
struct RecastParts {
    // Each pointer starts null, and Recast's free functions accept null, so an early return needs
    // no cleanup of its own even when some allocations failed.
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastParts() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

// --- sources -------------------------------------------------------------------

NavMeshBuildSource NavMeshBuildSource::FromMesh(const Mesh& mesh, const Matrix4x4& m) {
    // The vertices are moved into world space here and the indices stay relative to this source;
    // Build shifts them when it joins the sources.
    NavMeshBuildSource s;
    s.vertices.reserve(mesh.vertices().size());
    for (const Vector3& v : mesh.vertices()) s.vertices.push_back(m.MultiplyPoint(v));
    s.indices = mesh.triangles();
    return s;
}

NavMeshBuildSource NavMeshBuildSource::FromBox(Vector3 c, Vector3 size, const Matrix4x4& m) {
    NavMeshBuildSource s;
    const Vector3 h = size * 0.5f;
    // The bits of i choose the signs: i = 5 is binary 101, which is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        s.vertices.push_back(m.MultiplyPoint(c + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face wound clockwise seen from outside.
    static const int32_t faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Splits each four-cornered face into two triangles that share the diagonal from f[0] to f[2],
    // for 12 triangles in all. The winding matters because Recast takes a triangle as walkable
    // only if its normal points up; for the top face 2, 6, 7 the edges +z and +x+z give a normal
    // along +y.
    for (const auto& f : faces) s.indices.insert(s.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    // A handedness flip in the matrix turns the faces inside out.
    const Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0}), az = m.MultiplyVector({0, 0, 1});
    // The triple product of the transformed axes is negative exactly when the matrix mirrors, as
    // with a scale of -1 on one axis. Swapping two corners of each triangle turns the normals
    // outwards again; otherwise the top of a mirrored box would not count as floor.
    if (Vector3::Dot(Vector3::Cross(ax, ay), az) < 0)
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) std::swap(s.indices[i + 1], s.indices[i + 2]);
    return s;
}

// Appends to both lists without clearing them, so several roots can be gathered into one build. A
// null root takes the objects of the current runtime.
void NavMeshBuilder::CollectSources(GameObject* root, int32_t layerMask, std::vector<NavMeshBuildSource>& sources,
                                    std::vector<NavMeshLinkData>& links) {
    auto visit = [&](GameObject* go) {
        // The mask of 31 keeps the shift inside 32 bits. An object on another layer is left out
        // alone: its children are still visited and judged by their own layer.
        if (!go->activeInHierarchy() || !(layerMask & (int32_t(1) << (go->layer() & 31)))) return;
        const Matrix4x4 m = go->transform()->localToWorldMatrix();
        std::vector<Collider*> colliders;
        go->GetComponents<Collider>(colliders);
        for (Collider* c : colliders) {
            // Triggers do not block movement, so they add neither floor nor obstacle.
            if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
            switch (c->kind()) {
                case Collider::Kind::Box: {
                    auto* b = static_cast<BoxCollider*>(c);
                    sources.push_back(NavMeshBuildSource::FromBox(b->center(), b->size(), m));
                    break;
                }
                case Collider::Kind::Mesh:
                    // A mesh collider with no mesh assigned adds nothing.
                    if (auto& mesh = static_cast<MeshCollider*>(c)->sharedMesh())
                        sources.push_back(NavMeshBuildSource::FromMesh(*mesh, m));
                    break;
                default: {
                    // Round shapes stand in as their bounds.
                    const Bounds b = c->bounds();
                    // The bounds are taken as already in world space, hence the identity matrix;
                    // using m would apply the object's transform twice.
                    sources.push_back(NavMeshBuildSource::FromBox(b.center, b.size(), Matrix4x4::identity()));
                    break;
                }
            }
        }
        std::vector<OffMeshLink*> ls;
        go->GetComponents<OffMeshLink>(ls);
        for (OffMeshLink* l : ls) {
            // A link needs both ends. Their positions are read now, so moving an end later has no
            // effect until the next build.
            if (!l->isActiveAndEnabled() || !l->startTransform || !l->endTransform) continue;
            links.push_back({l->startTransform->position(), l->endTransform->position(), l->biDirectional, l->area});
        }
    };
    if (root) {
        // A stack in place of recursion, so a deep hierarchy cannot exhaust the call stack. The
        // last child is visited first, which affects only the order of the sources.
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            visit(go);
            for (size_t i = 0; i < go->childCount(); ++i) stack.push_back(go->GetChild(i));
        }
    } else {
        Runtime::Current().ForEachObject([&](GameObject* go) {
            visit(go);
            return true;
        });
    }
}

// --- building --------------------------------------------------------------------

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& s,
                                                   const std::vector<NavMeshBuildSource>& sources,
                                                   const std::vector<NavMeshLinkData>& links, std::string name) {
    // Joins all sources into one vertex list and one index list, runs Recast from voxels to
    // polygons, then packs the result with the links into a single tile. Each failure logs an
    // error and returns null.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavMeshBuildSource& src : sources) {
        // The number of vertices already in the list. After a box with 8 vertices, index 2 of the
        // next source becomes 10.
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
        // One or two indices left over at the end are ignored, and a triangle with an index
        // outside its own source is dropped while the rest of the source is kept.
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            const int32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
            const auto n = static_cast<int32_t>(src.vertices.size());
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            tris.insert(tris.end(), {base + a, base + b, base + c});
        }
    }
    // The negated comparisons refuse NaN sizes too. A radius of 0 is allowed, a height of 0 is
    // not.
    if (tris.empty() || !(s.agentRadius >= 0) || !(s.agentHeight > 0)) {
        Debug::LogError("NavMesh build: no geometry to build from");
        return nullptr;
    }
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    // Without a set size a voxel is a third of the agent's radius, but at least 0.05: a radius of
    // 0.6 gives 0.2, and a radius of 0.1 gives 0.05. Cells are half as high as they are wide.
    cfg.cs = s.voxelSize > 0 ? s.voxelSize : std::max(s.agentRadius / 3.0f, 0.05f);
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants these in cells, and each is rounded against the agent. With cells 0.2 wide and
    // 0.1 high, a height of 1.75 becomes 18, a climb of 0.45 becomes 4 and a radius of 0.5 becomes
    // 3. Rounding the other way would admit gaps that are too low or too narrow and steps that are
    // too high.
    cfg.walkableHeight = Mathf::SaturatingInt(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = Mathf::SaturatingInt(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = Mathf::SaturatingInt(std::ceil(s.agentRadius / cfg.cs));
    // World lengths and areas become cells: at a voxel of 0.25, the 12 units are 48 cells, and a
    // minimum region of 2 square units is 32.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    // Given in cells and so not constant in the world: at a voxel of 0.25 it covers 25 square
    // units.
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied in 64 bits so that a huge grid cannot wrap past the limit. The limit is 16777216
    // columns, which at a voxel of 0.25 is a square of 1024 by 1024 units.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 4096LL * 4096LL) {
        Debug::LogError("NavMesh build: the geometry is too large for its voxel size");
        return nullptr;
    }

    rcContext ctx(false);
    RecastParts r;
    // Zero is Recast's mark for not walkable. The marking step below changes only triangles within
    // the slope limit, so steep ones are still rasterised, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    r.hf = rcAllocHeightfield();
    r.chf = rcAllocCompactHeightfield();
    r.cset = rcAllocContourSet();
    r.pmesh = rcAllocPolyMesh();
    r.dmesh = rcAllocPolyMeshDetail();
    // The allocations are tested first in the chain, so Recast never gets a null object.
    bool ok = r.hf && r.chf && r.cset && r.pmesh && r.dmesh &&
              rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        // The marks go in with the triangles, so this has to run before rasterising.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
        ok = rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *r.hf, cfg.walkableClimb);
    }
    if (ok) {
        // The first filter makes low obstacles within the climb height walkable; the other two
        // take walkable spans away at ledges and under low ceilings. Run in another order, the
        // first could not bridge the steps correctly before the ledges are judged.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
        // Each stage reads what the one before it wrote, and the chain stops at the first failure.
        // Eroding comes before the regions are made: it pulls the floor back from walls by the
        // agent's radius, so that paths can treat the agent as a point.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) && rcBuildDistanceField(&ctx, *r.chf) &&
             rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset) &&
             rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh);
    }
    // The stages can succeed and still leave no polygon, so the count is tested apart from ok.
    if (!ok || r.pmesh->npolys == 0) {
        Debug::LogError("NavMesh build: nothing in the geometry is walkable for the agent");
        return nullptr;
    }
    // Recast's general walkable mark becomes area 0. The flag is a single bit at the area's
    // number, which the filters built by FilterFor test against the caller's mask: area 0 has flag
    // 1 and area 2 has flag 4, so a mask of 5 lets both through.
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        if (r.pmesh->areas[i] == RC_WALKABLE_AREA) r.pmesh->areas[i] = 0;
        r.pmesh->flags[i] = static_cast<uint16_t>(1u << (r.pmesh->areas[i] & 15));
    }

    // Parallel arrays as Detour expects them, with one entry per link, except that conVerts takes
    // six floats: start, then end.
    std::vector<float> conVerts, conRad;
    std::vector<uint16_t> conFlags;
    std::vector<unsigned char> conAreas, conDir;
    std::vector<unsigned int> conIds;
    for (size_t i = 0; i < links.size(); ++i) {
        const NavMeshLinkData& l = links[i];
        conVerts.insert(conVerts.end(), {l.startPosition.x, l.startPosition.y, l.startPosition.z, l.endPosition.x,
                                         l.endPosition.y, l.endPosition.z});
        // How far from an end Detour looks for ground to join it to. The two-cell minimum matters
        // for an agent of radius 0, whose links would otherwise have no reach.
        conRad.push_back(std::max(s.agentRadius * 2.0f, cfg.cs * 2));
        // Only 16 flag bits exist, so an area outside 0 to 15 is moved to the nearest end of that
        // range.
        const int area = std::clamp(l.area, 0, 15);
        conFlags.push_back(static_cast<uint16_t>(1u << area));
        conAreas.push_back(static_cast<unsigned char>(area));
        conDir.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        conIds.push_back(static_cast<unsigned int>(i));
    }

    // Holds borrowed pointers: Recast's meshes and the link arrays must stay alive until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams p{};
    p.verts = r.pmesh->verts;
    p.vertCount = r.pmesh->nverts;
    p.polys = r.pmesh->polys;
    p.polyAreas = r.pmesh->areas;
    p.polyFlags = r.pmesh->flags;
    p.polyCount = r.pmesh->npolys;
    p.nvp = r.pmesh->nvp;
    p.detailMeshes = r.dmesh->meshes;
    p.detailVerts = r.dmesh->verts;
    p.detailVertsCount = r.dmesh->nverts;
    p.detailTris = r.dmesh->tris;
    p.detailTriCount = r.dmesh->ntris;
    p.offMeshConVerts = conVerts.data();
    p.offMeshConRad = conRad.data();
    p.offMeshConFlags = conFlags.data();
    p.offMeshConAreas = conAreas.data();
    p.offMeshConDir = conDir.data();
    p.offMeshConUserID = conIds.data();
    p.offMeshConCount = static_cast<int>(links.size());
    // In world units here, unlike the cell counts of the same names in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    // The polygon mesh stores its vertices as whole cells counted from bmin, so Detour needs this
    // corner and both cell sizes to get world positions back.
    std::copy(r.pmesh->bmin, r.pmesh->bmin + 3, p.bmin);
    std::copy(r.pmesh->bmax, r.pmesh->bmax + 3, p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&p, &tile, &tileSize)) {
        Debug::LogError("NavMesh build: the mesh could not be packed (too many vertices?)");
        return nullptr;
    }
    auto data = std::make_shared<NavMeshData>(std::move(name));
    data->m_Settings = s;
    // The tile comes from Detour's allocator, so it is copied into the vector and given back with
    // dtFree, not delete.
    data->m_Tile.assign(tile, tile + tileSize);
    dtFree(tile);
    data->m_Bounds.SetMinMax({p.bmin[0], p.bmin[1], p.bmin[2]}, {p.bmax[0], p.bmax[1], p.bmax[2]});
    data->m_PolygonCount = r.pmesh->npolys;
    data->m_LinkCount = static_cast<int>(links.size());
    return data;
}

// --- the asset ---------------------------------------------------------------------

const std::string& NavMeshData::StaticClassName() {
    static const std::string n = "NavMeshData";
    return n;
}

// Writes the mark, six settings, the link count, the tile's size and then the tile. FromBytes
// reads in this same order, so a field has to be added in both.
std::vector<uint8_t> NavMeshData::ToBytes() const {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    Put(out, m_Settings.agentRadius);
    Put(out, m_Settings.agentHeight);
    Put(out, m_Settings.agentSlope);
    Put(out, m_Settings.agentClimb);
    Put(out, m_Settings.voxelSize);
    Put(out, m_Settings.minRegionArea);
    Put(out, static_cast<uint32_t>(m_LinkCount));
    Put(out, static_cast<uint32_t>(m_Tile.size()));
    out.insert(out.end(), m_Tile.begin(), m_Tile.end());
    return out;
}

std::shared_ptr<NavMeshData> NavMeshData::FromBytes(std::string name, const std::vector<uint8_t>& bytes) {
    auto fail = [&]() -> std::shared_ptr<NavMeshData> {
        Debug::LogError("NavMeshData '" + name + "' is not a navigation mesh this engine reads");
        return nullptr;
    };
    if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return fail();
    size_t at = sizeof(kMagic);
    auto data = std::make_shared<NavMeshData>(name);
    uint32_t links = 0, tileSize = 0;
    NavMeshBuildSettings& s = data->m_Settings;
    // The reads stop at the first that fails. The last test wants the tile to fill the rest
    // exactly, so cut-off data and data with extra bytes are both refused.
    if (!Get(bytes, at, s.agentRadius) || !Get(bytes, at, s.agentHeight) || !Get(bytes, at, s.agentSlope) ||
        !Get(bytes, at, s.agentClimb) || !Get(bytes, at, s.voxelSize) || !Get(bytes, at, s.minRegionArea) ||
        !Get(bytes, at, links) || !Get(bytes, at, tileSize) || bytes.size() - at != tileSize)
        return fail();
    // Detour reads the tile in place: keep it 4-byte aligned through the vector's storage.
    data->m_Tile.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    // Must pass before the header's numbers are used below.
    if (!TileIsSound(data->m_Tile.data(), data->m_Tile.size())) return fail();
    dtMeshHeader h;
    std::memcpy(&h, data->m_Tile.data(), sizeof(h));
    if (static_cast<uint32_t>(h.offMeshConCount) != links) return fail();
    // Bounds and counts come from the tile's own header. Link polygons are counted in polyCount,
    // so they are taken off to leave the ground: 10 polygons with 2 links give 8.
    data->m_Bounds.SetMinMax({h.bmin[0], h.bmin[1], h.bmin[2]}, {h.bmax[0], h.bmax[1], h.bmax[2]});
    data->m_PolygonCount = h.polyCount - h.offMeshConCount;
    data->m_LinkCount = h.offMeshConCount;
    return data;
}

// --- the runtime's mesh ----------------------------------------------------------------

namespace detail {

namespace {
void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
}  // namespace

// The deleter is a function pointer and has to be given even while there is no query. Agents move
// with the fixed step and its constant time, not with the drawn frames.
NavSystem::NavSystem(Runtime& rt) : m_Query(nullptr, &FreeQuery) {
    m_Hook = rt.AddFrameHook(FramePhase::FixedStep, [this, &rt] { Step(rt.clock().fixedDeltaTime); });
}

NavSystem::~NavSystem() { Clear(); }

NavSystem& NavSystem::Get() { return RuntimeSystem<NavSystem>::Get(); }
// Callers test this for null and treat a missing system like a missing mesh.
NavSystem* NavSystem::Find() { return RuntimeSystem<NavSystem>::Find(); }

// Everything that can fail happens before Clear, so when new data is refused the mesh in use stays
// in place. The tile is checked here as well, since data straight from Build has not passed
// through FromBytes.
bool NavSystem::SetData(std::shared_ptr<NavMeshData> data) {
    if (!data || !IsAlive(std::static_pointer_cast<Asset>(data)) || !TileIsSound(data->tile().data(), data->tile().size())) {
        Debug::LogError("AddNavMeshData: not a usable navigation mesh");
        return false;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // Detour writes its links into the tile it is given and later frees it, so it gets a copy from
    // its own allocator. The asset's bytes stay unchanged and can be used again.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data->tile().size()), DT_ALLOC_PERM));
    if (!mesh || !copy) {
        dtFreeNavMesh(mesh);
        dtFree(copy);
        return false;
    }
    std::memcpy(copy, data->tile().data(), data->tile().size());
    // The one tile sits in a grid cell far larger than the world: a query walks the grid
    // cells its box covers, and cells as small as the tile (a tile a nanometre deep, in
    // bad data) would make that walk endless. Lookups find the same tile either way.
    dtMeshHeader header;
    std::memcpy(&header, data->tile().data(), sizeof(header));
    dtNavMeshParams params{};
    dtVcopy(params.orig, header.bmin);
    params.tileWidth = params.tileHeight = kTileCell;
    params.maxTiles = 1;
    params.maxPolys = header.polyCount;
    // DT_TILE_FREE_DATA hands the copy to the mesh only when addTile succeeds. In this branch it
    // is still ours and is freed by hand; in the later failure branch freeing the mesh frees it
    // too.
    if (dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(mesh->addTile(copy, static_cast<int>(data->tile().size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(copy);
        dtFreeNavMesh(mesh);
        Debug::LogError("AddNavMeshData: Detour refused the mesh");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), &FreeQuery);
    // The 4096 is the number of search nodes a query may use, which bounds the work of one path
    // search.
    if (!query || dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMesh(mesh);
        return false;
    }
    // Clear raises the generation and so does the line below, so a swap moves it by two. Compare
    // it for a change, not for a step of one.
    Clear();
    m_Mesh = mesh;
    m_Query = std::move(query);
    m_Data = std::move(data);
    ++m_Generation;
    return true;
}

void NavSystem::Clear() {
    // The query keeps a pointer to the mesh, so it goes first.
    m_Query.reset();
    if (m_Mesh) dtFreeNavMesh(m_Mesh);
    m_Mesh = nullptr;
    m_Data.reset();
    ++m_Generation;  // agents leave the mesh that was
}

// Adding an agent twice has no effect, so it is stepped once per step. The list holds plain
// pointers and does not own the agents.
void NavSystem::Add(NavMeshAgent* a) {
    if (std::find(m_Agents.begin(), m_Agents.end(), a) == m_Agents.end()) m_Agents.push_back(a);
}
void NavSystem::Remove(NavMeshAgent* a) { std::erase(m_Agents, a); }

void NavSystem::Step(float dt) {
    if (dt <= 0 || m_Agents.empty()) return;
    // Agents added or removed by what a step does wait for the next step.
    const size_t n = m_Agents.size();
    // Two limits: n leaves out agents added during the loop, and the current size stops it when
    // removals have shortened the list. Indexing is needed because a step may make the vector move
    // its storage, which would break iterators.
    for (size_t i = 0; i < n && i < m_Agents.size(); ++i) {
        NavMeshAgent* a = m_Agents[i];
        if (a->IsAlive() && a->isActiveAndEnabled()) a->EngineStep(dt);
    }
}

// Looks in a box that reaches ext to each side of p. Returns 0 when there is no mesh or nothing
// lies in the box, and then leaves onMesh alone.
dtPolyRef NavSystem::Nearest(Vector3 p, Vector3 ext, const dtQueryFilter& f, Vector3& onMesh) const {
    if (!m_Mesh || !m_Query) return 0;
    const float c[3] = {p.x, p.y, p.z}, e[3] = {ext.x, ext.y, ext.z};
    float q[3];
    dtPolyRef ref = 0;
    // Detour reports success with a reference of 0 when it finds nothing, so both have to be
    // tested.
    if (dtStatusFailed(m_Query->findNearestPoly(c, e, &f, &ref, q)) || !ref) return 0;
    onMesh = {q[0], q[1], q[2]};
    return ref;
}

}  // namespace detail

// Replaces the mesh in use despite its name, since the system holds one mesh at a time.
bool NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) { return detail::NavSystem::Get().SetData(std::move(data)); }

void NavMesh::RemoveAllNavMeshData() {
    if (auto* n = detail::NavSystem::Find()) n->Clear();
}

std::shared_ptr<NavMeshData> NavMesh::current() {
    auto* n = detail::NavSystem::Find();
    return n ? n->data() : nullptr;
}

namespace {
// Keeps the low 16 bits, one per area: a mask of -1 becomes 0xffff and admits all of them.
dtQueryFilter FilterFor(int32_t areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return f;
}
}  // namespace

// The hit is cleared first, so a failed call leaves no old result in it. The negated test refuses
// a NaN distance as well as 0 and less.
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    hit = {};
    auto* n = detail::NavSystem::Find();
    if (!n || !n->query() || !(maxDistance > 0)) return false;
    // Keeps the search box finite when the caller passes infinity.
    const float d = std::min(maxDistance, 1e5f);
    Vector3 on;
    if (!n->Nearest(source, {d, d, d}, FilterFor(areaMask), on)) return false;
    const float dist = (on - source).magnitude();
    // Detour searches a box but the limit is a distance: with a limit of 1, a point 0.9 away on
    // two axes is inside the box yet 1.27 away, and is refused.
    if (dist > maxDistance) return false;
    hit.position = on;
    hit.distance = dist;
    hit.hit = true;
    return true;
}

// Moves both ends onto the mesh, finds the chain of polygons between them, then pulls a straight
// line through that chain to get the corners. Returns true for a partial path too, so callers have
// to look at the status.
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    auto* n = detail::NavSystem::Find();
    if (!n || !n->query()) return false;
    const dtQueryFilter f = FilterFor(areaMask);
    // The ends may lie up to 2 units beside the mesh and 4 above or below it; further off there is
    // no path.
    const Vector3 ext{2, 4, 2};
    Vector3 s, t;
    const dtPolyRef sr = n->Nearest(source, ext, f, s), tr = n->Nearest(target, ext, f, t);
    if (!sr || !tr) return false;
    dtPolyRef polys[detail::kMaxPathPolys];
    int count = 0;
    const float sp[3] = {s.x, s.y, s.z}, tp[3] = {t.x, t.y, t.z};
    const dtStatus st = n->query()->findPath(sr, tr, sp, tp, &f, polys, &count, detail::kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    float end[3] = {tp[0], tp[1], tp[2]};
    // When the target cannot be reached, or the chain is longer than the array, Detour ends at the
    // best polygon it has. The end point is then moved onto that polygon, so the last corner lies
    // inside the chain.
    const bool partial = polys[count - 1] != tr;
    if (partial) n->query()->closestPointOnPoly(polys[count - 1], tp, end, nullptr);
    // Room for 256 corners of three floats each; a path with more of them is cut off there.
    float corners[256 * 3];
    int nc = 0;
    n->query()->findStraightPath(sp, end, polys, count, corners, nullptr, nullptr, &nc, 256);
    for (int i = 0; i < nc; ++i) path.corners.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

const char* OffMeshLinkTypeName(OffMeshLinkType type) {
    switch (type) {
        case OffMeshLinkType::LinkTypeManual: return "LinkTypeManual";
        case OffMeshLinkType::LinkTypeDropDown: return "LinkTypeDropDown";
        case OffMeshLinkType::LinkTypeJumpAcross: return "LinkTypeJumpAcross";
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return "LinkTypeManual";
}

// The agent type stands for the whole set: once it is registered, later calls return at once. The
// strings are separate from the member names, as m_WalkableMask for areaMask shows, so renaming a
// member leaves them as they are.
void RegisterNavTypes() {
    if (TypeRegistry::Of<NavMeshAgent>()) return;
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent")
        .Field("m_Speed", &NavMeshAgent::speed)
        .Field("m_AngularSpeed", &NavMeshAgent::angularSpeed)
        .Field("m_Acceleration", &NavMeshAgent::acceleration)
        .Field("m_StoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("m_AutoBraking", &NavMeshAgent::autoBraking)
        .Field("m_AutoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .Field("m_Radius", &NavMeshAgent::radius)
        .Field("m_Height", &NavMeshAgent::height)
        .Field("m_BaseOffset", &NavMeshAgent::baseOffset)
        .Field("m_WalkableMask", &NavMeshAgent::areaMask);
    TypeRegistry::Register<NavMeshSurface>("NavMeshSurface").Field("m_LayerMask", &NavMeshSurface::layerMask);
    TypeRegistry::Register<OffMeshLink>("OffMeshLink")
        .Field("m_Start", &OffMeshLink::startTransform)
        .Field("m_End", &OffMeshLink::endTransform)
        .Field("m_BiDirectional", &OffMeshLink::biDirectional)
        .Field("m_AreaIndex", &OffMeshLink::area);
    // The asset reader lives in another registry, so it has its own test.
    if (!AssetFactory::Has(NavMeshData::StaticClassName()))
        AssetFactory::Register(NavMeshData::StaticClassName(), [](const AssetSource& s) -> AssetPtr {
            return NavMeshData::FromBytes(std::string(s.name), s.bytes);
        });
}

}  // namespace engine
