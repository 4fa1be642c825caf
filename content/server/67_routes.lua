-- The route choices of the sample world: the personality quiz's result (flow 51,
-- kept per event and group), the main lead's first choice and change (flow 22
-- operation 4) and the ending route (flow 22 operation 10), each answered with the
-- stage state as 63_stage.lua sends it, now on the chosen lead or branch. Every
-- store flow travels as S_FLOW { flow, op, data } (see scripts/flows.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local SELECT_MAIN_ACTOR, SELECT_ACTOR_WAY = 4, 10  -- EUpdateStageOP

local function Field(msg, name)
    return type(msg) == "table" and tonumber(msg[name]) or 0
end

local function Open(session)
    session.stageOpen = session.stageOpen or { chapter = 1, stage = 2 }
    return session.stageOpen
end

Server.On("world", Protocol.C_PSYCHO_TEST_COMPLETE, function(conn, msg, session)
    if not session then return end
    local id, group, result = Field(msg, "RecommendID"), Field(msg, "Group"), Field(msg, "Result")
    if group < 1 or result < 1 or result > 4 then return end
    Flow(conn, 51, 1, { { RecommendID = id, Group = group, Result = result, IsCompleted = true } })
end)

-- The first choice ends the wait for it; a change keeps the story where it is.
local function MainActor(conn, msg, session)
    if not session then return end
    local actor = Field(msg, "Actor")
    if actor < 1 or actor > 4 then return end
    local open = Open(session)
    open.way, open.wayEnd, open.judge = actor, 0, 0
    Flow(conn, 22, SELECT_MAIN_ACTOR, StageWorld.State(open))
end
Server.On("world", Protocol.C_SELECT_MAIN_ACTOR, MainActor)
Server.On("world", Protocol.C_CHANGE_MAIN_ACTOR, MainActor)

Server.On("world", Protocol.C_SELECT_ACTOR_WAY, function(conn, msg, session)
    if not session then return end
    local way = Field(msg, "Way")
    if way ~= 1 and way ~= 2 then return end
    local open = Open(session)
    open.wayEnd, open.judge = way, 0
    Flow(conn, 22, SELECT_ACTOR_WAY, StageWorld.State(open))
end)
