-- The pet, outings, home furniture, AR images and card boards of the sample
-- world: what the world sends after the login (before the table versions),
-- the pet on request, and a test command that brings a new outing and a new AR
-- image during play. Every store flow travels as S_FLOW { flow, op, data } (see
-- scripts/flows.lua; scripts/social.lua names these flows' tables).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The pet with its outing: the first event ends in 10 minutes, the outing in 30.
local function Pet(now)
    return {
        ID = 1, Name = "花花", ChangeNameTimes = 0, Skin = 500, Food = 95, LastFeedTime = now - 3600, IsShow = true,
        Equip1ID = 702, Equip1Amount = 1, Equip2ID = 0, Equip2Amount = 0, Equip3ID = 0, Equip3Amount = 0,
        IsOut = true, EventIDs = { { ID = 1 }, { ID = 2 } },
        EventEndTimes = { { Time = now + 600 }, { Time = now + 1800 } },
        IsAutoOut = false, AutoTimes = 0, IsAutoFeedAndEquip = false, AutoFeedItems = {}, AutoEquipItems = {},
    }
end

-- The pet's diary: seven events today (one with a 150 % buff), one two days ago, none yesterday.
-- "Today" is the world's date (UTC+8): just after its midnight they stay on the new day.
-- Today's outing rewards came home with earlier trips, before the one under way set out.
local function Records(now)
    local sinceMidnight = (now + 8 * 3600) % 86400
    local function Earlier(s) return now - math.min(s, sinceMidnight) end
    return {
        { PetID = 1, EventID = 1, RecordTime = now - math.min(60, sinceMidnight), BuffPercentage = 0 },
        { PetID = 1, EventID = 2, RecordTime = now - math.min(5400, sinceMidnight), BuffPercentage = 150 },
        { PetID = 1, EventID = 6, RecordTime = Earlier(1800), BuffPercentage = 0 },
        { PetID = 1, EventID = 10, RecordTime = Earlier(3600), BuffPercentage = 0 },
        { PetID = 1, EventID = 1, RecordTime = Earlier(4800), BuffPercentage = 0 },
        { PetID = 1, EventID = 10, RecordTime = Earlier(6600), BuffPercentage = 0 },
        { PetID = 1, EventID = 6, RecordTime = Earlier(8400), BuffPercentage = 0 },
        { PetID = 1, EventID = 3, RecordTime = now - 2 * 86400, BuffPercentage = 0 },
    }
end

local FURNITURE = {
    { ID = 1, Amount = 1 }, { ID = 101, Amount = 1 }, { ID = 102, Amount = 1 }, { ID = 201, Amount = 1 },
    { ID = 301, Amount = 2 }, { ID = 401, Amount = 1 }, { ID = 501, Amount = 1 }, { ID = 601, Amount = 1 },
    { ID = 701, Amount = 1 }, { ID = 801, Amount = 1 }, { ID = 901, Amount = 1 }, { ID = 1001, Amount = 1 },
    { ID = 1101, Amount = 1 },
}
local LAYOUT = { Wall = 1, Floor = 102, Window = 201, Carpet = 701, Sofa = 301, Showcase = 401, Wardrobe = 501,
                 Bed = 601, WallDecoration = 801, Desk = 901, Bookcase = 1001, Decoration = 1101 }

-- Card 1001's board: two other players' messages and one of the player's own.
local BOARD_CARD = 1001
local function Board(now, player)
    local function Message(id, likes, writer, name, content, ago)
        return { MessageID = id, TimeStamp = now - ago, WriteTime = now - ago, State = 1, Likes = likes,
                 CardID = BOARD_CARD, CharacterID = writer, CharacterName = name, Content = content }
    end
    return {
        Message(1, 5, 20001, "小雨", "柏宇的笑容太犯規了", 7200),
        Message(2, 1, 20002, "阿諾", "這張卡的背景好漂亮", 3600),
        Message(3, 0, player.id, player.name, "終於抽到了！", 600),
    }
end

local function Player(session)
    local record = session and session.account and Accounts.Find(session.account)
    if not record then return { id = 0, name = "" } end
    return { id = record.PlayerID, name = record.PlayerLastName .. record.PlayerFirstName }
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    Flow(conn, 38, 1, { FirstTime = true, FirstTimeChange = false, IsUnlock = true, ResetTime = now + 86400 })
    Flow(conn, 38, 2, { Pet(now) })
    Flow(conn, 38, 9, {
        { Location = 0, IsUnlock = true, EventID = 4, EventEndTime = now + 1200 },
        { Location = 1, IsUnlock = false, EventID = 0, EventEndTime = 0 },
        { Location = 2, IsUnlock = true, EventID = 4, EventEndTime = now - 60 },
    })
    Flow(conn, 38, 3, Records(now))
    -- Three indoor rewards (two at location 1) and the owned exterior.
    Flow(conn, 38, 7, { { PetID = 1, EventIDs = { { ID = 1, Location = 1 }, { ID = 6, Location = 1 }, { ID = 7, Location = 2 } } } })
    Flow(conn, 38, 12, { { ExteriorID = 500 } })
    Flow(conn, 39, 0, { { ID = 101, IsLock = false, HasSeen = true }, { ID = 102, IsLock = true, HasSeen = false } })
    Flow(conn, 67, 1, FURNITURE)
    Flow(conn, 67, 2, LAYOUT)
    Flow(conn, 41, 0, { { ID = 1 }, { ID = 2 } })
    Flow(conn, 64, 2, Board(now, Player(session)))
end

-- The session's pet and boxes, made at the first request from the login's values
-- (box 0 ripening, box 1 locked, box 2 ripe).
local FOOD = { [701] = 30, [705] = 10 }
local DECO_SLOT = { [702] = 1, [703] = 2, [704] = 3 }
local function PetOf(session)
    if not session.pet then
        local now = server.now()
        session.pet = Pet(now)
        session.boxes = {
            [0] = { Location = 0, IsUnlock = true, EventID = 4, EventEndTime = now + 1200 },
            [1] = { Location = 1, IsUnlock = false, EventID = 0, EventEndTime = 0 },
            [2] = { Location = 2, IsUnlock = true, EventID = 4, EventEndTime = now - 60 },
        }
    end
    return session.pet
end
local function Boxes(conn, session)
    Flow(conn, 38, 9, { session.boxes[0], session.boxes[1], session.boxes[2] })
end
local function Arg(msg, key)
    return type(msg) == "table" and tonumber(msg[key]) or -1
end

-- The outing: a trip of TRIP seconds per 10 food (outing events in turn); a
-- refresh settles the trips that ended (their events wait as outing rewards, op 5)
-- and brings the pet home after the last one. Collecting writes them into the diary.
local TRIP = 3
local OUT_EVENTS = { 2, 3, 10, 11, 12 }
local function Rewards(session)
    session.outReward = session.outReward or {}
    return session.outReward
end
local function SendRewards(conn, session)
    local ids = {}
    for _, id in ipairs(Rewards(session)) do ids[#ids + 1] = { ID = id } end
    Flow(conn, 38, 5, { { PetID = 1, EventIDs = ids } })
end
local function Settle(conn, session)
    local pet = PetOf(session)
    if not pet.IsOut then return end
    local now, ids, ends, done = server.now(), {}, {}, false
    for i, e in ipairs(pet.EventEndTimes) do
        if e.Time <= now then
            local rewards = Rewards(session)
            rewards[#rewards + 1] = pet.EventIDs[i].ID
            done = true
        else
            ids[#ids + 1], ends[#ends + 1] = pet.EventIDs[i], e
        end
    end
    if not done then return end
    if #ends == 0 then
        pet.IsOut, pet.EventIDs, pet.EventEndTimes = false, {}, {}
    else
        pet.EventIDs, pet.EventEndTimes = ids, ends
    end
    SendRewards(conn, session)
end

Server.On("world", Protocol.C_PET_SET_OUTDOOR, function(conn, msg, session)
    local pet, times = PetOf(session), math.floor(Arg(msg, "times"))
    if pet.IsOut or #Rewards(session) > 0 or times < 1 or pet.Food < 10 * times then
        server.log("pet outing: refused " .. tostring(times) .. " trips")
        return
    end
    local now = server.now()
    pet.Food = pet.Food - 10 * times
    pet.IsOut, pet.EventIDs, pet.EventEndTimes = true, {}, {}
    for i = 1, times do
        pet.EventIDs[i] = { ID = OUT_EVENTS[(i - 1) % #OUT_EVENTS + 1] }
        pet.EventEndTimes[i] = { Time = now + TRIP * i }
    end
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_CANCEL_OUTDOOR, function(conn, msg, session)
    local pet = PetOf(session)
    if not pet.IsOut then return end
    pet.IsOut, pet.EventIDs, pet.EventEndTimes = false, {}, {}
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_REWARD_OUTDOOR, function(conn, msg, session)
    PetOf(session)
    local rewards = Rewards(session)
    if #rewards == 0 then return end
    local now, records = server.now(), {}
    for i, id in ipairs(rewards) do
        records[#records + 1] = { PetID = 1, EventID = id, RecordTime = now - #rewards + i, BuffPercentage = 0 }
    end
    session.outReward = {}
    Flow(conn, 38, 6, { PetID = 1 })
    Flow(conn, 38, 3, records)
    Flow(conn, 38, 2, { session.pet })
end)

-- Indoor rewards (the login's), collected by location.
local function Inner(session)
    session.inner = session.inner or { { ID = 1, Location = 1 }, { ID = 6, Location = 1 }, { ID = 7, Location = 2 } }
    return session.inner
end
Server.On("world", Protocol.C_PET_REWARD_INNER, function(conn, msg, session)
    PetOf(session)
    local loc, keep, records, now = Arg(msg, "loc"), {}, {}, server.now()
    for _, r in ipairs(Inner(session)) do
        if r.Location == loc then
            records[#records + 1] = { PetID = 1, EventID = r.ID, RecordTime = now, BuffPercentage = 0 }
        else
            keep[#keep + 1] = r
        end
    end
    if #records == 0 then return end
    session.inner = keep
    Flow(conn, 38, 8, { PetID = 1, Location = loc })
    Flow(conn, 38, 3, records)
end)

-- The hub's tutorial ends with this request (it sends no tutorial-run request of its
-- own): its unlock row (kind 28) counts as played from now on.
local PET_TUTORIAL_LOCK = 37
Server.On("world", Protocol.C_PET_OUTDOOR_NOVICE, function(conn, msg, session)
    server.log("pet outing tutorial done")
    Server.SetLock(conn, session, PET_TUTORIAL_LOCK, false, true)
    Flow(conn, 38, 2, { PetOf(session) })
end)

Server.On("world", Protocol.C_PET_SHOW, function(conn, msg, session)
    local pet = PetOf(session)
    pet.IsShow = type(msg) == "table" and msg.show == true
    Flow(conn, 38, 2, { pet })
end)

-- A rename: the first is free, later ones cost 100 gems (parameter 1101).
Server.On("world", Protocol.C_PET_CHANGE_NAME, function(conn, msg, session)
    local pet = PetOf(session)
    local name = type(msg) == "table" and type(msg.name) == "string" and msg.name or ""
    if name == "" or #name > 48 then
        server.log("pet rename: refused")
        return
    end
    pet.Name, pet.ChangeNameTimes = name, pet.ChangeNameTimes + 1
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_FIRST_TIME, function(conn, msg, session)
    PetOf(session)
    session.petFlags = session.petFlags or { FirstTime = true, FirstTimeChange = false }
    if type(msg) == "table" and msg.change == true then session.petFlags.FirstTimeChange = true
    else session.petFlags.FirstTime = true end
    local now = server.now()
    Flow(conn, 38, 1, { FirstTime = session.petFlags.FirstTime, FirstTimeChange = session.petFlags.FirstTimeChange,
                        IsUnlock = true, ResetTime = now + 86400 })
end)

-- No cat dialogue waits in the sample world: there is nothing to watch.
Server.On("world", Protocol.C_PET_WATCH_DIALOG, function(conn, msg, session)
    server.log("pet dialogue: none waits")
end)

-- The exteriors this session owns: the login's 500, and any bought in the item mall.
local function Owned(session)
    session.exteriors = session.exteriors or { [500] = true }
    return session.exteriors
end
Server.onPurchase = Server.onPurchase or {}
Server.onPurchase[#Server.onPurchase + 1] = function(conn, session, goods)
    if not goods.exterior then return end
    Owned(session)[goods.exterior] = true
    Flow(conn, 38, 12, { { ExteriorID = goods.exterior } })
end

-- An owned exterior, while the pet is home without rewards waiting.
Server.On("world", Protocol.C_PET_SET_EXTERIOR, function(conn, msg, session)
    local pet, id = PetOf(session), Arg(msg, "exterior")
    if not Owned(session)[id] or pet.IsOut or #Rewards(session) > 0 then
        server.log("pet exterior: refused " .. tostring(id))
        return
    end
    pet.Skin = id
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_REFRESH, function(conn, msg, session)
    if session and session.pet then Settle(conn, session) end
    Flow(conn, 38, 2, { session and session.pet or Pet(server.now()) })
end)

Server.On("world", Protocol.C_PET_FEED, function(conn, msg, session)
    local pet, worth = PetOf(session), FOOD[Arg(msg, "item")]
    if not worth or pet.Food >= 100 then
        server.log("feed pet: refused item " .. tostring(Arg(msg, "item")))
        return
    end
    pet.Food = math.min(100, pet.Food + worth)
    pet.LastFeedTime = server.now()
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_EQUIP, function(conn, msg, session)
    local pet, item = PetOf(session), Arg(msg, "item")
    local slot = DECO_SLOT[item]
    if not slot then
        server.log("equip pet: not a decoration " .. tostring(item))
        return
    end
    pet["Equip" .. slot .. "ID"] = item
    pet["Equip" .. slot .. "Amount"] = 1
    Flow(conn, 38, 2, { pet })
end)

Server.On("world", Protocol.C_PET_UNLOCK_TREASURE, function(conn, msg, session)
    PetOf(session)
    local box = session.boxes[Arg(msg, "loc")]
    if not box or box.IsUnlock then return end
    box.IsUnlock = true
    Boxes(conn, session)
end)

Server.On("world", Protocol.C_PET_SPEEDUP_TREASURE, function(conn, msg, session)
    PetOf(session)
    local box = session.boxes[Arg(msg, "loc")]
    if not box or box.EventID == 0 then return end
    box.EventEndTime = server.now()
    Boxes(conn, session)
end)

Server.On("world", Protocol.C_PET_REWARD_TREASURE, function(conn, msg, session)
    PetOf(session)
    local box = session.boxes[Arg(msg, "loc")]
    if not box or box.EventID == 0 or box.EventEndTime > server.now() then return end
    box.EventID, box.EventEndTime = 0, 0
    Boxes(conn, session)
end)

Server.On("world", Protocol.C_TEST_OUTING, function(conn)
    Flow(conn, 39, 2, { { ID = 103, IsLock = false, HasSeen = false } })
    Flow(conn, 41, 1, { { ID = 4 } })
end)
