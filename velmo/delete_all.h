#pragma once
#include <vector>

namespace Velmo {

// Frees every object of an owning list of plain pointers and empties it.
template <typename Element>
void DeleteAll(std::vector<Element*>& elements) {
    for (Element* element : elements) {
        delete element;
    }
    elements.clear();
}

}  // namespace Velmo
