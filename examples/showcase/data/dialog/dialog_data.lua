-- The dialog layout: the panel ui/dialog.ui with its text bubble and two option buttons, and
-- two speaker slots whose anchors (the speakers' feet, in screen units) stand on the quay.
DialogData = {
   Panel = "dialog",
   TextBubble = "DialogText",
   OptionType = "widget",
   OptionWidget = "DialogOption",
   OptionC = 2,
   SlotC = 2,
   Slot1 = { 0.2, 670 / 768 },
   Slot2 = { 0.8, 670 / 768 },
   HideOptions = true,
}
