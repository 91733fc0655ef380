#pragma once

// The row pattern of the crossing games, top row first: groups of special rows (roads, water), each
// group followed by three rows of grass.
class RowGroups {
public:
    // A new field: the first rows are a group of `groupSize`.
    void start(int groupSize) {
        countRoadWithCar = groupSize;
        nextRoadWithCar = 0;
    }
    // Whether the next row from the top is special; `groupSize` is the size of the group after the grass.
    bool next(int groupSize) {
        if (nextRoadWithCar == 0 && countRoadWithCar > 0) {
            --countRoadWithCar;
            return true;
        }
        if (nextRoadWithCar == 0) {
            countRoadWithCar = groupSize;
            nextRoadWithCar = 2;
        } else {
            --nextRoadWithCar;
        }
        return false;
    }

    int countRoadWithCar = 0;  // special rows left in the group
    int nextRoadWithCar = 0;   // grass rows left before the next group
};
