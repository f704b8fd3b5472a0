// OXRLayout: a spawn layout, an ordered list of screen points with a rotation each, kept as a
// Lua file under layouts/:
//
//   OXRLayout =
//   {
//      Layout =
//      {
//         {
//            x = 0.250000,
//            y = 0.500000,
//            Rot = 15.000000,
//         },
//      },
//   }
//
// The counterfeit modes put one item on each point of a round, the jigsaw reads its scatter
// points from one, and the spawn layout editor creates, edits, saves and loads it in the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"

namespace ui {
class UISprite;
}

namespace oxr {

class OXRLayout : public editor::GameBase {
public:
    static constexpr const char* kRootTable = "OXRLayout";
    static constexpr const char* kLayoutTable = "Layout";
    static constexpr const char* kDefaultFileName = "blah";

    struct Point {
        Point();
        Point(float px, float py, float rot);
        ~Point();
        float x = 0.0f;    // screen units, 0..1 across
        float y = 0.0f;    // screen units, 0..1 down
        float Rot = 0.0f;  // degrees; an item on the point is drawn turned by -Rot
        // The editor's preview; null for points read from a file.
        std::unique_ptr<ui::UISprite> sprite;
    };

    OXRLayout();
    ~OXRLayout() override;

    // Writes the points; false (logged) when the file could not be written, the old file
    // then stays as it was.
    bool Save(const std::string& path) override;
    // Reads the points of the file (the file name becomes `path` either way); false (logged)
    // when the file does not run, the points then stay as they were. A point whose x, y or
    // Rot is not a finite number is skipped with a line.
    bool Load(const std::string& path) override;
    // Changes nothing.
    bool Clear() override { return true; }

    int GetCount() const { return int(points_.size()); }
    // The point at `index`; null outside 0..count-1.
    Point* GetPoint(int index) const;
    // Appends a point; the new point.
    Point* AddPoint(float x, float y, float rot);
    // Removes the point at `index` (nothing outside the list).
    void RemovePoint(int index);

    const std::string& GetFileName() const { return file_name_; }
    float GetCurrentRotation() const { return current_rotation_; }
    void SetCurrentRotation(float degrees) { current_rotation_ = degrees; }
    std::vector<std::unique_ptr<Point>>& GetPoints() { return points_; }
    const std::vector<std::unique_ptr<Point>>& GetPoints() const { return points_; }

private:
    float current_rotation_ = 0.0f;
    std::string file_name_ = kDefaultFileName;
    std::vector<std::unique_ptr<Point>> points_;
};

}  // namespace oxr
