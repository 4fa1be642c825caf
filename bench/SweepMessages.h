#pragma once
// What the message sweep (message_sweep_bench) learns of a flow's message and how it
// builds one of N records: a script library run in the bench's script state.
//
// Learning: the globals table and every table of a probe message carry a metatable
// whose __index records the field a handler asks for and answers with a new probe
// (three elements, itself recording); a probe called as a function is a request. A
// round runs the handler over a probe message built from what the rounds before
// learnt, until a round learns nothing new. A field is a table when the handler read
// a field of it or of its elements, a list when it read its elements; every other
// field is a value, a text when the handler read it as one.
//
// Building: every value holds a valid-looking value for its name (a text where it was
// read as text, else a time near the
// world's clock, a small kind, a level, a flag, a text for a name or a title, else a
// number counting up with the record, so ids differ; a card a record names, such as a
// rival's team card, is one of the card table's, as a server sends), a list N records at
// the outermost level and two below. A second pass builds the same messages with ids no
// table has.
// The built message has no metatables: the handler reads it as it reads the server's.
namespace zybench {

inline const char* kSweepLibrary = R"lua(
Sweep = { now = 0, probeSize = 3, cardIDs = {}, missing = false, missingBase = 10000000 }
local rawget, rawset, setmetatable, getmetatable, type, pairs, ipairs = rawget, rawset, setmetatable, getmetatable, type, pairs, ipairs

local function Node() return { fields = {}, order = {}, touched = false } end
local learnt = false

-- The node of elements of `node`, made when first asked for.
local function Elem(node)
    if not node.elem then node.elem = Node() end
    return node.elem
end

local function Touch(node) node.touched = true end

-- A field is a table when the handler read into it (a field of it, or of an element).
local function IsTable(node) return node.touched or (node.elem ~= nil and node.elem.touched) end
local function IsList(node) return node.elem ~= nil and node.elem.touched end

local function EndsWith(s, tail) return #s >= #tail and s:sub(-#tail) == tail end

-- What kind of value a field's name asks for, worked out once per name.
local kinds = {}
local function KindOf(name)
    local k = kinds[name]
    if k then return k end
    if name:match("^Is%u") or name:match("^Has%u") or name:match("^Can%u") then k = "flag"
    elseif EndsWith(name, "Times") or EndsWith(name, "Count") then k = "count"
    elseif name:find("Remain") or EndsWith(name, "CD") then k = "span"
    elseif EndsWith(name, "Time") or name:find("Time%d$") or EndsWith(name, "Date") then k = "time"
    elseif EndsWith(name, "Name") or EndsWith(name, "Title") or EndsWith(name, "Content") or EndsWith(name, "Text")
        or EndsWith(name, "Msg") or EndsWith(name, "Message") or EndsWith(name, "Desc") or EndsWith(name, "Sign") then
        k = "text"
    else
        k = "id"
        for _, tail in ipairs({ "Type", "State", "Kind", "Status", "Mode", "Class", "Flag", "Result", "Select",
                                "Lv", "Level", "Star" }) do
            if EndsWith(name, tail) then k = "kind" break end
        end
    end
    kinds[name] = k
    return k
end

-- Whether the field `name` of an element of the list `list` names a card of the
-- card table: the id of a card in a list of cards (a rival's team) is a card the
-- server knows. A record's own key stays counting up, even when it is a card's id
-- (one training per card), so the records stay distinct.
local function IsCardRef(name, list)
    return list ~= nil and (name == "ID" or name == "Id" or name == "CardID")
        and (EndsWith(list, "Cards") or EndsWith(list, "Card"))
end

-- Whether the field `name` names something by its id (a row of a table, or a record).
local function IsIdRef(name)
    return EndsWith(name, "ID") or EndsWith(name, "Id") or EndsWith(name, "Icon") or EndsWith(name, "Frame")
end

-- A value a server might send in the field `name` of the record numbered `serial`
-- (of the list `list`, when it is an element of one). In the missing pass every id
-- is one no table has (the sample tables' ids stay far below Sweep.missingBase), as a
-- server newer than the client's tables, or a damaged message, sends.
function Sweep.Value(name, serial, list)
    local k = KindOf(name)
    if k == "id" and Sweep.missing and IsIdRef(name) then return Sweep.missingBase + serial end
    if k == "id" and IsCardRef(name, list) and #Sweep.cardIDs > 0 then
        return Sweep.cardIDs[(serial - 1) % #Sweep.cardIDs + 1]
    end
    if k == "id" then return serial
    elseif k == "flag" then return serial % 2 == 0
    elseif k == "count" then return serial % 5 + 1
    elseif k == "span" then return 60 + serial % 60
    elseif k == "time" then return Sweep.now + serial
    elseif k == "text" then return "名字" .. serial
    else return serial % 3 + 1 end
end

-- A field the handler read as text holds a text, whatever its name says: a server sends
-- a picture's name or a date line as text, and converting a number costs what no real
-- message costs.
local function ValueOf(node, name, serial, list)
    if node.text then return "名字" .. serial end
    return Sweep.Value(name, serial, list)
end

-- The handler read the probe `p` as text (LuaHelper's text-read watch): its field is a text.
function Sweep.ReadAsText(p)
    local mt = getmetatable(p)
    if mt and mt.node then mt.node.text = true end
end

local Probe
-- The node of name `k` in `fields`, made and put last in `order` when new.
local function Learn(fields, order, k)
    local node = fields[k]
    if not node then
        node = Node()
        fields[k] = node
        order[#order + 1] = k
        learnt = true
    end
    return node
end

-- The metatable of a probe of `node`: an unknown field is learnt and answered with a
-- probe kept in the table, so a second read finds it.
local function ProbeMeta(node, serial, depth)
    return {
        __index = function(t, k)
            if type(k) ~= "string" then return nil end
            Touch(node)
            local p = Probe(Learn(node.fields, node.order, k), serial, depth, k, nil)
            rawset(t, k, p)
            return p
        end,
        __call = function() node.called = true end,
        node = node,  -- for Sweep.ReadAsText
    }
end

-- A probe of `node` for the record `serial`, `depth` lists deep: what is known filled
-- in, the rest learnt; three elements while fewer than three lists hold it. `name` and
-- `list` as for Build.
function Probe(node, serial, depth, name, list)
    local t = {}
    for _, k in ipairs(node.order) do
        local child = node.fields[k]
        if IsTable(child) then t[k] = Probe(child, serial, depth, k, nil) else t[k] = ValueOf(child, k, serial, list) end
    end
    if depth < 3 then
        local e = Elem(node)
        for i = 1, Sweep.probeSize do t[i] = Probe(e, (serial - 1) * Sweep.probeSize + i, depth + 1, nil, name) end
    end
    return setmetatable(t, ProbeMeta(node, serial, depth))
end

-- Globals: name -> node, in the order first read.
Sweep.globals, Sweep.globalOrder = {}, {}

-- Starts a learning round: the globals the rounds before learnt hold probes, the
-- others are learnt when read.
function Sweep.BeginRound()
    learnt = false
    for _, name in ipairs(Sweep.globalOrder) do
        local node = Sweep.globals[name]
        if node.called then rawset(_G, name, function() end)
        elseif IsTable(node) then rawset(_G, name, Probe(node, 1, 0, name, nil)) end
    end
    setmetatable(_G, { __index = function(_, k)
        if type(k) ~= "string" then return nil end
        local p = Probe(Learn(Sweep.globals, Sweep.globalOrder, k), 1, 0, k, nil)
        rawset(_G, k, p)
        return p
    end })
end

-- Ends a round: the metatable off, the probes gone; true when the round learnt something.
function Sweep.EndRound()
    setmetatable(_G, nil)
    for _, name in ipairs(Sweep.globalOrder) do rawset(_G, name, nil) end
    return learnt
end

-- What was learnt of each message, by key ("26.2"); Use makes one the current.
Sweep.learnt = {}
function Sweep.Use(key)
    local s = Sweep.learnt[key]
    if not s then
        s = { globals = {}, globalOrder = {} }
        Sweep.learnt[key] = s
    end
    Sweep.globals, Sweep.globalOrder = s.globals, s.globalOrder
end

function Sweep.Forget() Sweep.learnt = {} end

-- `name`: the field that holds this table; `list`: the list this table is an element of.
local function Build(node, serial, n, inList, name, list)
    local t = {}
    for _, k in ipairs(node.order) do
        local child = node.fields[k]
        if IsTable(child) then t[k] = Build(child, serial, n, inList, k, nil) else t[k] = ValueOf(child, k, serial, list) end
    end
    if IsList(node) then
        local count = inList and 2 or n
        for i = 1, count do
            local s = inList and (serial - 1) * 2 + i or i
            t[i] = Build(node.elem, s, n, true, nil, name)
        end
    end
    return t
end

-- The message of `n` records under each global the handler read as a table; requests
-- as functions that do nothing. Gives how many lists of `n` records it holds. With
-- `missing` (1) its ids are ones no table has.
function Sweep.Build(n, missing)
    Sweep.missing = missing == 1
    Sweep.message = {}
    local lists = 0
    local function Count(node, inList)
        if IsList(node) and not inList then lists = lists + 1 return end
        for _, k in ipairs(node.order) do
            local child = node.fields[k]
            if IsTable(child) then Count(child, inList) end
        end
    end
    for _, name in ipairs(Sweep.globalOrder) do
        local node = Sweep.globals[name]
        if node.called then
            rawset(_G, name, function() end)
        elseif IsTable(node) then
            Sweep.message[name] = Build(node, 1, n, false, name, nil)
            Count(node, false)
        end
    end
    Sweep.missing = false
    return lists
end

-- Puts the built message under its globals (again: a handler may have emptied one).
function Sweep.Put()
    for name, t in pairs(Sweep.message) do rawset(_G, name, t) end
end

-- Every message global of every message learnt gone.
function Sweep.Clear()
    for _, s in pairs(Sweep.learnt) do
        for _, name in ipairs(s.globalOrder) do rawset(_G, name, nil) end
    end
    Sweep.message = nil
end

-- What was learnt of the current message, one line per field ("CardInfo[].Sublimation[].ID"), for the log.
function Sweep.Describe()
    local out = {}
    local function Walk(node, path)
        for _, k in ipairs(node.order) do
            local child = node.fields[k]
            local p = path .. "." .. k
            if IsTable(child) then Walk(child, p) else out[#out + 1] = p end
        end
        if IsList(node) then Walk(node.elem, path .. "[]") end
    end
    for _, name in ipairs(Sweep.globalOrder) do
        local node = Sweep.globals[name]
        if node.called then out[#out + 1] = name .. "()"
        elseif IsTable(node) then Walk(node, name) end
    end
    return table.concat(out, " ")
end
)lua";

}  // namespace zybench
