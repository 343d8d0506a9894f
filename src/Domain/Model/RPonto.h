#pragma once

// A plain pair of coordinates: the result of an intersection.
struct RPonto {
    double X = 0;
    double Y = 0;
};
