#ifndef VELMOLAND_RESOURCE_H
#define VELMOLAND_RESOURCE_H

// Icons
#define IDI_VELMOLAND 1005

// Wave sounds (resource type "WAVE")
#define IDW_COIN 1006
#define IDW_LIFE_LOST 1007

#endif
