-- New voice in the sample world: the event (sent after the login with its play
-- record), and a room the player enters alone: two NPC teammates and an NPC rival
-- team from C_NewVoiceNPC, who are ready at once. The game starts when all are
-- ready, with recorded supports and stickers of both teams; the player's support
-- and sticker are relayed; each phase is answered, the last with the scores and
-- the rewards. Every answer is flow 50 as S_FLOW (scripts/arena.lua names its table).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local NV_EVENT, NV_GROUP = 5301, 5
-- The stage rows 7101 to 7105 (C_MainMap) by difficulty: the play limit and the weights.
local STAGES = {
    { limit = 5, weights = { 120, 80, 100, 100 }, drop = { { 301, 2 }, { 1, 500 } } },
    { limit = 5, weights = { 100, 120, 80, 100 }, drop = { { 302, 1 }, { 1, 800 } } },
    { limit = 5, weights = { 100, 100, 120, 80 }, drop = { { 302, 2 }, { 201, 1 }, { 1, 1000 } } },
    { limit = 5, weights = { 80, 100, 100, 120 }, drop = { { 302, 3 }, { 201, 2 }, { 1, 1500 } } },
    { limit = 5, weights = { 110, 110, 110, 110 }, drop = { { 302, 3 }, { 201, 3 }, { 304, 1 }, { 1, 2000 } } },
}
-- C_NewVoiceNPC: id, name, character level, card rarity (its card row's), card level, star, evolved: each within its card kind's caps.
local NPCS = {
    [1] = { name = "新聲代學員 小安", level = People.Level("新聲代學員 小安"), card = 1001, cardLevel = 20, star = 2, evolved = false },
    [2] = { name = "新聲代學員 阿勳", level = People.Level("新聲代學員 阿勳"), card = 1002, cardLevel = 30, star = 3, evolved = true },
    [3] = { name = "新聲代學員 小芸", level = People.Level("新聲代學員 小芸"), card = 1008, cardLevel = 12, star = 2, evolved = false },
    [4] = { name = "新聲代學員 小宇", level = People.Level("新聲代學員 小宇"), card = 1006, cardLevel = 15, star = 2, evolved = false },
    [5] = { name = "新聲代學員 米可", level = People.Level("新聲代學員 米可"), card = 1003, cardLevel = 18, star = 2, evolved = false },
}
local TEAMMATES, RIVALS = { 1, 2 }, { 3, 4, 5 }
-- The players the owner may invite: the player's four friends under their friend-list ids, and
-- three other players; the friend mark is read from the friend list (62_friends.lua).
-- Each invitee brings a team of three cards, each within its cap, as strong as their level makes it.
local INVITES = { { ID = 42001, Name = "阿樂", Level = People.Level("阿樂"), MaxType = 2,
                    Cards = { { 1002, 22, { 88, 96, 74, 60 } }, { 1008, 18, { 112, 101, 95, 80 } }, { 1001, 16, { 130, 118, 104, 92 } } } },
                  { ID = 42002, Name = "星夜", Level = People.Level("星夜"), MaxType = 1,
                    Cards = { { 1003, 31, { 142, 118, 131, 104 } }, { 1006, 25, { 160, 120, 110, 98 } }, { 1008, 20, { 125, 112, 118, 96 } } } },
                  { ID = 20001, Name = "小雨", Level = People.Level("小雨"), MaxType = 3,
                    Cards = { { 1004, 18, { 70, 82, 95, 64 } }, { 1002, 15, { 88, 76, 102, 70 } }, { 1006, 12, { 94, 80, 86, 72 } } } },
                  { ID = 20002, Name = "阿諾", Level = People.Level("阿諾"), MaxType = 4,
                    Cards = { { 1003, 40, { 188, 204, 172, 226 } }, { 1005, 36, { 176, 190, 168, 212 } }, { 1001, 34, { 170, 182, 160, 198 } } } },
                  { ID = 20004, Name = "小晴", Level = People.Level("小晴"), MaxType = 2,
                    Cards = { { 1002, 30, { 176, 212, 168, 190 } }, { 1006, 34, { 170, 198, 160, 184 } }, { 1003, 32, { 164, 190, 158, 176 } } } },
                  { ID = 20005, Name = "阿星", Level = People.Level("阿星"), MaxType = 1,
                    Cards = { { 1001, 20, { 204, 170, 182, 160 } }, { 1008, 30, { 196, 164, 172, 150 } }, { 1005, 28, { 188, 158, 166, 146 } } } },
                  { ID = 42005, Name = "晴天", Level = People.Level("晴天"), MaxType = 2,
                    Cards = { { 1005, 30, { 118, 150, 126, 104 } }, { 1002, 26, { 112, 136, 120, 98 } }, { 1004, 24, { 104, 128, 116, 92 } } } } }

local function Card(owner, id, level, star, evolved, a, maxType)
    return { ID = id, Owner = owner, Level = level, Exp = 0, Star = star, Evolved = evolved, Amount = 1, ShowEvolve = true,
             MaxLevel = 40, MaxStar = 5, MaxType = maxType or 1, Decision = a[1], Create = a[2], Affinity = a[3], Action = a[4] }
end

-- Each card leans its own way: the percentages of its strongest attribute that the four are.
local LEANS = { { 100, 72, 88, 61 }, { 64, 100, 79, 93 }, { 85, 58, 100, 71 }, { 77, 94, 66, 100 }, { 100, 83, 57, 90 } }
local function Lean(v, lean)
    local f = math.floor
    return { f(v * lean[1] / 100), f(v * lean[2] / 100), f(v * lean[3] / 100), f(v * lean[4] / 100) }
end

-- An NPC member's profile: its level gives the attributes, its card row the three cards; its
-- avatar is its own (44_people.lua).
local function NpcProfile(id)
    local n = NPCS[id]
    local base = Lean(n.level * 3 + 10, LEANS[id % #LEANS + 1])
    local cards = {}
    for k = 0, 2 do
        local v = n.cardLevel * 6 + 30 + k * 15 + id * 2  -- a level-20 card outweighs a new player's
        cards[#cards + 1] = Card(id, n.card, n.cardLevel, n.star, n.evolved, Lean(v, LEANS[(id + k) % #LEANS + 1]), (id + k) % 4 + 1)
    end
    return { Name = n.name, Level = n.level, Icon = People.Icon(n.name), IconEvolve = false, AvatarFrame = 999,
             Decision = base[1], Create = base[2], Affinity = base[3], Action = base[4], TeamCards = cards }
end

-- The attributes and strongest kind the card tables give each of the player's cards
-- (45_player.lua) at its level, star, evolution and sublimation: the client works its
-- own cards out so, and the others in a room see the same.
local HELD = {
    [1001] = { 75, 37, 31, 56, 1 }, [1002] = { 72, 118, 83, 39, 2 }, [1003] = { 38, 23, 49, 26, 3 },
    [1004] = { 35, 18, 28, 53, 4 }, [1005] = { 50, 23, 43, 25, 1 }, [1006] = { 128, 100, 73, 44, 1 },
    [1007] = { 6, 13, 9, 4, 2 }, [1008] = { 41, 24, 78, 52, 3 }, [2001] = { 34, 53, 16, 27, 2 },
    [2002] = { 30, 35, 66, 52, 3 }, [2003] = { 11, 24, 16, 30, 4 }, [2004] = { 10, 19, 25, 31, 4 },
}

-- The player's new voice team (team 7), else her star team (team 5) as the team screen
-- starts from it; a slot without a held card stays empty.
local function PlayerCards(session)
    local cards = {}
    for _, id in ipairs(session and session.newvoiceTeam or PlayerWorld.StarTeam(session)) do
        local held, a = PlayerWorld.CardWithCopies(id, 0), HELD[id]
        if held and a then cards[#cards + 1] = Card(0, id, held.Level, held.Star, held.Evolved, a, a[5]) end
    end
    return cards
end

local function PlayerProfile(record, session)
    local name = record and ((record.PlayerLastName or "") .. (record.PlayerFirstName or "")) or ""
    local icon, evolved = PlayerWorld.Avatar(session)
    return { Name = name, Level = record and record.PlayerLv or 1, Icon = icon, IconEvolve = evolved, AvatarFrame = 999,
             Decision = 80, Create = 70, Affinity = 60, Action = 50, TeamCards = PlayerCards(session) }
end

local function Record(session)
    return session and session.account and Accounts.Find(session.account)
end

local function State(session)
    session.newvoice = session.newvoice or { plays = STAGES[1].limit }
    return session.newvoice
end

local function Member(id, position, flags, profile)
    return { ID = id, Position = position, IsOnline = true, IsReady = flags.ready or false, IsSetting = flags.setting or false,
             IsChanging = false, RivalData = profile }
end

local function RoomMessage(room)
    local players = {}
    for id, m in pairs(room.members) do players[#players + 1] = Member(id, m.position, m, m.profile) end
    table.sort(players, function(a, b) return a.Position < b.Position end)
    local rivals = {}
    for i, id in ipairs(RIVALS) do rivals[i] = Member(id, i - 1, { ready = true }, NpcProfile(id)) end
    return { OwnerID = room.owner, RecommendID = NV_EVENT, Difficulty = room.difficulty, CloseTime = room.close,
             RivalTeam = rivals, PlayerTeam = players }
end

local function InviteList(room)
    local list = {}
    for i, p in ipairs(INVITES) do
        list[i] = { ID = p.ID, IsFriend = Server.friendIDs[p.ID] == true, IsInvited = room.invited[p.ID] or false,
                    RivalData = { Name = p.Name, Level = p.Level, Icon = People.Icon(p.Name), IconEvolve = false, AvatarFrame = 999,
                                  TeamCards = {} } }
        for k, c in ipairs(p.Cards) do list[i].RivalData.TeamCards[k] = Card(p.ID, c[1], c[2], 2, false, c[3], p.MaxType) end
    end
    return { InviteList = list }
end

-- One whole-number score as the client counts it, for the verdict.
local function Score(w, a)
    local s = 0
    for k = 1, 4 do s = s + math.floor(a[k] * w[k] / 100) end
    return s
end
local function MemberScore(w, profile)
    local s = Score(w, { profile.Decision, profile.Create, profile.Affinity, profile.Action })
    for _, c in ipairs(profile.TeamCards) do s = s + Score(w, { c.Decision, c.Create, c.Affinity, c.Action }) end
    return s
end

local function PlayRecord(conn, state)
    Flow(conn, 50, 1, { { RecommendID = NV_EVENT, PlayTimes = state.plays, ResetTime = server.now() + 86400 } })
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    Flow(conn, 66, 1, { Server.Dated({ ID = NV_EVENT, ShowSort = 7, RecommendType = 11, SystemContent = NV_GROUP,
                          Title = "冬季新秀擂台", Instruction = "三人組隊，與對手隊伍一較高下。", Icon = "act_newvoice",
                          IconMain = "banner_plot", IconMenu = "menu_plot", FuncEndTime = 0,
                          LvLowBound = 1, LvUpBound = 99, FinishHide = 0 }, now - 3600, now + 7 * 86400) })
    Flow(conn, 66, 3, { { ID = NV_EVENT } })
    PlayRecord(conn, State(session))
end

local function Notice(conn, message) Flow(conn, 50, 21, { Message = message }) end

local function SendRoom(conn, room) Flow(conn, 50, 5, RoomMessage(room)) end

local function Me(session)
    local record = Record(session)
    return record and record.PlayerID or 0
end

local function GameStart(conn, room)
    room.started, room.phase, room.done = true, 0, {}
    local supports, rivalSupports, chats, rivalChats, times, rivalTimes = {}, {}, {}, {}, {}, {}
    for p = 0, 2 do
        -- The teammate not performing supports once; the rivals' first member supports the others.
        local player, rival = {}, {}
        for _, id in ipairs(TEAMMATES) do
            if room.members[id].position ~= p then player[#player + 1] = { ID = id, Times = { { Time = 0.8 } } } end
        end
        rival[1] = { ID = RIVALS[(p + 1) % 3 + 1], Times = { { Time = 1.2 }, { Time = 2.6 } } }
        supports[p + 1] = { Support = player }
        rivalSupports[p + 1] = { Support = rival }
        times[p + 1] = { Support = {} }
        rivalTimes[p + 1] = { Support = {} }
        chats[p + 1] = { Chat = { { ID = TEAMMATES[1], Data = { { ID = 1, Time = 0.5 } } } } }
        rivalChats[p + 1] = { Chat = { { ID = RIVALS[p + 1], Data = { { ID = 3, Time = 1.0 } } } } }
    end
    Flow(conn, 50, 15, { RivalSupportTimes = rivalTimes, RivalSupports = rivalSupports, RivalChats = rivalChats,
                         PlayerSupportTimes = times, PlayerSupports = supports, PlayerChats = chats })
end

local function AllReady(room)
    for _, m in pairs(room.members) do
        if not m.ready then return false end
    end
    return true
end

local function Room(session)
    return session and session.newvoice and session.newvoice.room
end

-- Entering: the event and a difficulty of 1 to 5; refused without plays left.
Server.On("world", Protocol.C_NEWVOICE_ENTER, function(conn, msg, session)
    if not session then return end
    local state = State(session)
    local event = type(msg) == "table" and tonumber(msg.RecommendID) or 0
    local difficulty = type(msg) == "table" and tonumber(msg.Difficulty) or 0
    if event ~= NV_EVENT or not STAGES[difficulty] then return Notice(conn, 3) end
    if state.plays <= 0 then return Notice(conn, 2) end
    local me = Me(session)
    local room = { owner = me, difficulty = difficulty, close = server.now() + 600, members = {}, invited = {} }
    room.members[me] = { position = 0, ready = false, setting = false, profile = PlayerProfile(Record(session), session) }
    for i, id in ipairs(TEAMMATES) do room.members[id] = { position = i, ready = true, profile = NpcProfile(id) } end
    state.room = room
    Flow(conn, 50, 2, RoomMessage(room))
    Flow(conn, 50, 8, InviteList(room))
end)

-- Test command: a room the player is put in during play (flow 50 op 2), with the rival team
-- and her own team, all three seats taken, so one more join is refused (op 21, message 1).
Server.On("world", Protocol.C_TEST_NEWVOICE, function(conn, msg, session)
    local record = Record(session)
    local me = record and record.PlayerID or 0
    local rivals, team = {}, { Member(me, 0, {}, PlayerProfile(record, session)) }
    for i, id in ipairs(RIVALS) do rivals[i] = Member(id, i - 1, {}, NpcProfile(id)) end
    for i, id in ipairs(TEAMMATES) do team[#team + 1] = Member(id, i, {}, NpcProfile(id)) end
    Flow(conn, 50, 2, { OwnerID = me, RecommendID = NV_EVENT, Difficulty = 1, CloseTime = server.now() + 600,
                        RivalTeam = rivals, PlayerTeam = team })
    Notice(conn, 1)
end)

Server.On("world", Protocol.C_NEWVOICE_LEAVE, function(conn, msg, session)
    if not Room(session) then return end
    session.newvoice.room = nil
    Flow(conn, 50, 3, {})
end)

local function SetFlag(flag, value)
    return function(conn, msg, session)
        local room = Room(session)
        if not room or room.started then return end
        room.members[Me(session)][flag] = value
        SendRoom(conn, room)
        if flag == "ready" and value and AllReady(room) then GameStart(conn, room) end
    end
end
Server.On("world", Protocol.C_NEWVOICE_READY, SetFlag("ready", true))
Server.On("world", Protocol.C_NEWVOICE_CANCEL_READY, SetFlag("ready", false))
Server.On("world", Protocol.C_NEWVOICE_BEGIN_SETTING, SetFlag("setting", true))
Server.On("world", Protocol.C_NEWVOICE_END_SETTING, SetFlag("setting", false))

-- The new voice team the player sets (team 7, three card ids), answered with the saved
-- team; the room she sits in shows it from its next message on.
PlayerWorld.SetTeam = PlayerWorld.SetTeam or {}
PlayerWorld.SetTeam[7] = function(conn, session, cards)
    local team, ids = PlayerWorld.TeamOfThree(7, "新聲代隊", cards, "new voice team")
    if not team then return end
    if session then
        session.newvoiceTeam = ids
        local room = Room(session)
        local mine = room and room.members[Me(session)]
        if mine then mine.profile = PlayerProfile(Record(session), session) end
    end
    Flow(conn, 10, 0, { team })
end

-- A swap: the first teammate agrees, the second refuses.
Server.On("world", Protocol.C_NEWVOICE_REQUEST_POSITION, function(conn, msg, session)
    local room = Room(session)
    local position = type(msg) == "table" and tonumber(msg.Position) or -1
    if not room or room.started then return end
    local mine = room.members[Me(session)]
    for id, m in pairs(room.members) do
        if m ~= mine and m.position == position then
            local agree = id == TEAMMATES[1]
            if agree then m.position, mine.position = mine.position, m.position end
            Flow(conn, 50, 14, { ID = id, Reply = agree })
            return SendRoom(conn, room)
        end
    end
end)

-- An invitation: the invited player is busy.
Server.On("world", Protocol.C_NEWVOICE_INVITE, function(conn, msg, session)
    local room = Room(session)
    local id = type(msg) == "table" and tonumber(msg.ID) or 0
    if not room or room.owner ~= Me(session) then return end
    for _, p in ipairs(INVITES) do
        if p.ID == id then
            room.invited[id] = true
            Flow(conn, 50, 8, InviteList(room))
            return Flow(conn, 50, 7, { ID = id, Reply = false })
        end
    end
end)

-- The player's support, relayed while a teammate performs.
Server.On("world", Protocol.C_NEWVOICE_SUPPORT, function(conn, msg, session)
    local room = Room(session)
    if not room or not room.started then return end
    local me = Me(session)
    if room.members[me].position == room.phase then return end
    Flow(conn, 50, 16, { ID = me })
end)

Server.On("world", Protocol.C_NEWVOICE_CHAT, function(conn, msg, session)
    local room = Room(session)
    local chat = type(msg) == "table" and tonumber(msg.ChatID) or 0
    if not room or not room.started then return end
    Flow(conn, 50, 17, { ID = Me(session), ChatID = chat })
end)

-- Each phase once; the last ends the battle with the scores by position and the rewards.
Server.On("world", Protocol.C_NEWVOICE_PHASE_COMPLETE, function(conn, msg, session)
    local room = Room(session)
    local phase = type(msg) == "table" and tonumber(msg.Phase) or -1
    if not room or not room.started or phase ~= room.phase or room.done[phase] then return end
    room.done[phase] = true
    if phase < 2 then
        room.phase = phase + 1
        return Flow(conn, 50, 19, { Phase = room.phase })
    end
    local stage = STAGES[room.difficulty]
    local rival, player = {}, {}
    for i, id in ipairs(RIVALS) do rival[i] = { Score = MemberScore(stage.weights, NpcProfile(id)) } end
    for _, m in pairs(room.members) do player[m.position + 1] = { Score = MemberScore(stage.weights, m.profile) } end
    local items = {}
    for i, d in ipairs(stage.drop) do items[i] = { ItemUID = 0, ItemID = d[1], Amount = d[2] } end
    Flow(conn, 21, 2, { { DropSystem = 5, DropMap = { { Type = 1, Items = items } } } })
    local state = State(session)
    state.plays = math.max(0, state.plays - 1)
    Flow(conn, 50, 20, { RivalTeamScore = rival, PlayerTeamScore = player })
end)

-- After the result: the room is gone and the play record counts the game.
Server.On("world", Protocol.C_NEWVOICE_RESET, function(conn, msg, session)
    if not session then return end
    local state = State(session)
    state.room = nil
    PlayRecord(conn, state)
end)
