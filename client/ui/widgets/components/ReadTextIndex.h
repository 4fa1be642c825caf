#pragma once
// Puts a text-table text into its element's text when the element is made.
//
//   {"type": "ReadTextIndex", "fields": {"id": 10201}}
//
// An id the table lacks leaves the text and logs "Set {0} TextIndex ID:{1} Error!";
// before the text table is loaded nothing happens.
#include <cstdint>
#include <string>

#include "engine/ui/UIBehaviour.h"

class ReadTextIndex : public engine::UIBehaviour {
public:
    std::string GetTextIndex() const;
    int32_t GetTextIndexID() const { return id; }

    int32_t id = 0;

protected:
    void Awake() override;
};
