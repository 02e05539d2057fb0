#include "program/ProgramFileEditMgr.h"

ProgramFileEditMgr::ProgramFileEditMgr() = default;

ProgramFileEditMgr::~ProgramFileEditMgr() = default;
