#pragma once

// Fixed ids of the research editor, the researches page and the history dialog.
namespace ResearchIds
{
enum
{
    Label = 10000,
    TxDate = 10046,
    TxClient = 10047,
    TcNickname = 10048,
    TcNote = 10049,
    BtClient = 10050,
    BtPrint = 10051,
    BtDelete = 10052,
    BtWebOrder = 10053,
    LcResearches = 10055,
    LcClientResearches = 10041,
    MenuDeleteResearch = 9006,

    LcHistory = 10235,
    TxQty = 10236,
    TxQtyVal = 10237,
    TxTot = 10238,
    TxTotVal = 10239
};
} // namespace ResearchIds
