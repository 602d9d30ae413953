#include "retorno/RetornoCnab240.h"

#include "Rotinas.h"
#include "Strings.h"
#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/LeituraRetorno.h"

namespace bankfiles::retorno {

using cnab::ReadField;

namespace {

// ---- Read maps (FEBRABAN CNAB 240 Pagamentos v10 return records and the banks' variants) ----

enum class Campo { CincoPartes, DuasPartes, CincoSeBanco };

struct MapaSegmento {
    char segmento;
    ReadField chave, fornecedor, banco;
    ReadField agencia, digitoAgencia, conta, digitoConta;  // length 0: the column stays empty
    ReadField valorDocumento, valorPagamento, vencimento, pagamento;
    Campo campoTotal;
    int bancoDaConta = 0;  // CincoSeBanco: agency and account only for this payee bank
};

constexpr ReadField nada{"", 1, 0};

constexpr bool mapaValido(const MapaSegmento &m)
{
    const ReadField todos[] = {m.chave, m.fornecedor, m.banco, m.agencia, m.digitoAgencia, m.conta,
                               m.digitoConta, m.valorDocumento, m.valorPagamento, m.vencimento, m.pagamento};
    for (const ReadField &f : todos)
        if (f.length != 0 && (f.start < 1 || f.start + f.length - 1 > 240))
            return false;
    return m.chave.length > 0 && (m.valorPagamento.length > 0) == (m.valorDocumento.length > 0);
}

// Banco do Brasil (and the generic and Bradesco CNAB 240 readers).
constexpr MapaSegmento kBrasilA{'A', {"seu_numero", 74, 20}, {"nome_favorecido", 44, 30}, {"banco_favorecido", 21, 3},
                                {"agencia", 24, 5}, {"digito_agencia", 29, 1}, {"conta", 30, 12}, {"digito_conta", 42, 1},
                                {"valor_real", 163, 15}, {"valor_real", 163, 15}, {"data_pagamento", 94, 8},
                                {"data_real", 155, 8}, Campo::CincoPartes};
constexpr MapaSegmento kBrasilJ{'J', {"seu_numero", 183, 20}, {"nome_beneficiario", 62, 30}, {"banco_codigo_barras", 18, 3},
                                nada, nada, nada, nada,
                                {"valor_pagamento", 153, 15, false}, {"valor_pagamento", 153, 15, false},
                                {"vencimento", 92, 8}, {"data_pagamento", 145, 8}, Campo::DuasPartes};
constexpr MapaSegmento kBrasilO{'O', {"seu_numero", 123, 20}, {"nome_concessionaria", 62, 30}, {"codigo_barras", 18, 3},
                                {"agencia", 38, 4}, nada, {"conta", 42, 7}, nada,
                                {"valor_pagamento", 108, 15}, {"valor_pagamento", 108, 15},
                                {"vencimento", 92, 8}, {"data_pagamento", 100, 8}, Campo::CincoSeBanco, 356};
constexpr MapaSegmento kBrasilN{'N', {"seu_numero", 18, 20}, {"nome_contribuinte", 58, 30}, {"banco", 1, 3},
                                nada, nada, nada, nada,
                                {"valor_pagamento", 96, 15}, {"valor_pagamento", 96, 15},
                                {"data_pagamento", 88, 8}, {"data_pagamento", 88, 8}, Campo::CincoPartes};
// Banco Real: segment A carries both values at 120/15 and the payment date at 94/8.
constexpr MapaSegmento kRealA{'A', {"seu_numero", 74, 20}, {"nome_favorecido", 44, 30}, {"banco_favorecido", 21, 3},
                              {"agencia", 24, 5}, {"digito_agencia", 29, 1}, {"conta", 30, 12}, {"digito_conta", 42, 1},
                              {"valor_pagamento", 120, 15}, {"valor_pagamento", 120, 15}, {"data_pagamento", 94, 8},
                              {"data_pagamento", 94, 8}, Campo::CincoPartes};
// Itaú (SISPAG).
// Segment A: the account's check digit in 42-43 (one character in 43, or two in 42-43).
constexpr MapaSegmento kItauA{'A', {"seu_numero", 74, 20}, {"nome_favorecido", 44, 30}, {"banco_favorecido", 21, 3},
                              {"agencia", 24, 5}, {"digito_agencia", 29, 1}, {"conta", 30, 12}, {"digito_conta", 42, 2},
                              {"valor_pagamento", 120, 15}, {"valor_real", 163, 15}, {"data_pagamento", 94, 8},
                              {"data_real", 155, 8}, Campo::CincoPartes};
constexpr MapaSegmento kItauJ{'J', {"seu_numero", 183, 20}, {"nome_beneficiario", 62, 30}, {"banco_codigo_barras", 18, 3},
                              nada, nada, nada, nada,
                              {"valor_titulo", 100, 15, false}, {"valor_pagamento", 153, 15, false},
                              {"vencimento", 92, 8}, {"data_pagamento", 145, 8}, Campo::DuasPartes};
constexpr MapaSegmento kItauO{'O', {"seu_numero", 175, 20}, {"nome_concessionaria", 66, 30}, {"codigo_barras", 18, 3},
                              {"agencia", 38, 4}, nada, {"conta", 42, 7}, nada,
                              {"valor_pagamento", 122, 15}, {"valor_pagamento", 122, 15},
                              {"vencimento", 96, 8}, {"data_pagamento", 137, 8}, Campo::CincoSeBanco, 341};
// Segment N by the tax in 18-19 (SISPAG): the principal and the total paid (14 positions), the
// due date and the payment date where each tax keeps them.
constexpr MapaSegmento kItauNGps{'N', {"seu_numero", 196, 20}, {"nome_contribuinte", 166, 30}, {"banco", 1, 3},
                                 nada, nada, nada, nada,
                                 {"valor_pagamento", 44, 14}, {"valor_total", 86, 14},
                                 {"data_pagamento", 100, 8}, {"data_pagamento", 100, 8}, Campo::CincoPartes};
constexpr MapaSegmento kItauNDarf{'N', {"seu_numero", 196, 20}, {"nome_contribuinte", 166, 30}, {"banco", 1, 3},
                                  nada, nada, nada, nada,
                                  {"valor_principal", 64, 14}, {"valor_total", 106, 14},
                                  {"data_vencimento", 120, 8}, {"data_pagamento", 128, 8}, Campo::CincoPartes};
constexpr MapaSegmento kItauNGare{'N', {"seu_numero", 196, 20}, {"nome_contribuinte", 166, 30}, {"banco", 1, 3},
                                  nada, nada, nada, nada,
                                  {"valor_receita", 83, 14}, {"valor_total", 125, 14},
                                  {"data_vencimento", 139, 8}, {"data_pagamento", 147, 8}, Campo::CincoPartes};
constexpr MapaSegmento kItauNIpva{'N', {"seu_numero", 196, 20}, {"nome_contribuinte", 166, 30}, {"banco", 1, 3},
                                  nada, nada, nada, nada,
                                  {"valor_receita", 67, 14}, {"valor_total", 95, 14},
                                  {"data_vencimento", 109, 8}, {"data_pagamento", 117, 8}, Campo::CincoPartes};
// A tax this reader does not know: the item, its codes and no values.
constexpr MapaSegmento kItauNOutro{'N', {"seu_numero", 196, 20}, {"nome_contribuinte", 166, 30}, {"banco", 1, 3},
                                   nada, nada, nada, nada, nada, nada, nada, nada, Campo::CincoPartes};
constexpr ReadField kTributoItau{"identificacao_tributo", 18, 2};

const MapaSegmento *mapaItauN(QStringView tributo)
{
    if (tributo == QLatin1String("01")) return &kItauNGps;
    if (tributo == QLatin1String("02") || tributo == QLatin1String("03")) return &kItauNDarf;
    if (tributo == QLatin1String("05")) return &kItauNGare;
    if (tributo == QLatin1String("07") || tributo == QLatin1String("08")) return &kItauNIpva;
    return &kItauNOutro;
}
// Santander.
constexpr MapaSegmento kSantanderA{'A', {"seu_numero", 74, 20}, {"nome_favorecido", 44, 30}, {"banco_favorecido", 21, 3},
                                   {"agencia", 24, 5}, {"digito_agencia", 29, 1}, {"conta", 30, 12}, {"digito_conta", 42, 1},
                                   {"valor_pagamento", 120, 15}, {"valor_real", 163, 15}, {"data_pagamento", 94, 8},
                                   {"data_real", 155, 8}, Campo::CincoPartes};
constexpr MapaSegmento kSantanderI{'I', {"seu_numero", 136, 20}, {"nome", 33, 40}, {"banco", 1, 3},
                                   nada, nada, nada, nada,
                                   {"valor", 113, 15, false}, {"valor", 113, 15, false},
                                   {"data", 128, 8}, {"data", 128, 8}, Campo::DuasPartes};
constexpr MapaSegmento kSantanderJ{'J', {"seu_numero", 183, 20}, {"nome_beneficiario", 62, 30}, {"banco", 1, 3},
                                   nada, nada, nada, nada,
                                   {"valor_titulo", 100, 15, false}, {"valor_pagamento", 153, 15, false},
                                   {"vencimento", 92, 8}, {"data_pagamento", 145, 8}, Campo::DuasPartes};
constexpr MapaSegmento kSantanderO{'O', {"seu_numero", 123, 20}, {"nome_concessionaria", 62, 30}, {"banco", 1, 3},
                                   nada, nada, nada, nada,
                                   {"valor_pagamento", 108, 15}, {"valor_pagamento", 108, 15},
                                   {"vencimento", 92, 8}, {"data_pagamento", 100, 8}, Campo::DuasPartes};

static_assert(mapaValido(kBrasilA) && mapaValido(kBrasilJ) && mapaValido(kBrasilO) && mapaValido(kBrasilN));
static_assert(mapaValido(kRealA) && mapaValido(kItauA) && mapaValido(kItauJ) && mapaValido(kItauO));
static_assert(mapaValido(kItauNGps) && mapaValido(kItauNDarf) && mapaValido(kItauNGare) && mapaValido(kItauNIpva) &&
              mapaValido(kItauNOutro));
static_assert(mapaValido(kSantanderA) && mapaValido(kSantanderI) && mapaValido(kSantanderJ) && mapaValido(kSantanderO));

enum class Chave { SomenteNumeros, ConverteSomenteNumeros, Numero };
enum class Status { Brasil, Real, Itau, Santander };

struct Perfil {
    const MapaSegmento *a, *i, *j, *o, *n;
    Chave chave;
    bool numeroPagamentoDigitos;  // NUMERO_PAGAMENTO: the key's digits (else the trimmed field)
    Status status;
};

const Perfil &perfil(Banco240 b)
{
    static const Perfil brasil{&kBrasilA, nullptr, &kBrasilJ, &kBrasilO, &kBrasilN, Chave::SomenteNumeros, true, Status::Brasil};
    static const Perfil bradesco{&kBrasilA, nullptr, &kBrasilJ, &kBrasilO, &kBrasilN, Chave::ConverteSomenteNumeros, false, Status::Brasil};
    static const Perfil real{&kRealA, nullptr, &kBrasilJ, &kBrasilO, &kBrasilN, Chave::Numero, false, Status::Real};
    static const Perfil itau{&kItauA, nullptr, &kItauJ, &kItauO, &kItauNOutro, Chave::Numero, false, Status::Itau};
    static const Perfil santander{&kSantanderA, &kSantanderI, &kSantanderJ, &kSantanderO, &kBrasilN, Chave::SomenteNumeros, true, Status::Santander};
    switch (b) {
    case Banco240::Brasil:
    case Banco240::Generico: return brasil;
    case Banco240::BradescoCNAB240: return bradesco;
    case Banco240::Real: return real;
    case Banco240::Itau: return itau;
    case Banco240::Santander: return santander;
    }
    return brasil;
}

const MapaSegmento *mapaDe(const Perfil &p, QChar seg)
{
    switch (seg.toLatin1()) {
    case 'A': return p.a;
    case 'I': return p.i;
    case 'J': return p.j;
    case 'O': return p.o;
    case 'N': return p.n;
    }
    return nullptr;
}

constexpr ReadField kTipoRegistro{"tipo_registro", 8, 1};
constexpr ReadField kSegmento{"segmento", 14, 1};
constexpr ReadField kCodigoBanco{"banco", 1, 3};
constexpr ReadField kFormaLancamento{"forma_lancamento", 12, 2};
constexpr ReadField kJ52{"identificacao_registro", 18, 2};
constexpr ReadField kBrancoJ52{"cnab", 15, 1, false};
constexpr ReadField kCodigoRemessa{"codigo_remessa_retorno", 143, 1};
constexpr ReadField kOcorrencias[] = {{"ocorrencia_1", 231, 2}, {"ocorrencia_2", 233, 2}, {"ocorrencia_3", 235, 2},
                                      {"ocorrencia_4", 237, 2}, {"ocorrencia_5", 239, 2}};

QString texto(const cnab::LinhaLida &l, const ReadField &f) { return f.length == 0 ? QString() : cnab::campo(l, f); }

QString str(const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); }

// What the look-up of a considered record's row needs (the rows wait in the result, in order).
struct ChaveRegistro {
    std::optional<qint64> chave;
    bool transferencia = false;
    bool pagamentoConfirmado = false;  // a code "00" (Itaú, Santander)
};

}  // namespace

qint64 ConverteSomenteNumeros(const QString &t)
{
    const QString d = SomenteNumeros(t);
    qint64 v = 0;
    for (QChar c : d.right(18))
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

namespace {

void le(Banco240 banco, const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
        ResultadoRetorno &resultado)
{
    resultado.ProcessaHabilitado = false;
    const Perfil &p = perfil(banco);

    // Records: a line cut short of its trailing blanks (as some transfer tools leave them) reads
    // as if they were there; a longer line or an unknown record type cannot be read. Empty lines
    // and the DOS end-of-file mark are no records. The file's own frame (a trailer last, its
    // record count) is not required: what the bank sent is read as it stands. Every record is
    // checked on its bytes before any is converted (one byte a position in the code page).
    const qsizetype quantidade = verificaRegistros240(nomeArquivo, conteudo,
                         QStringLiteral("campo tipo_registro (posição 8): tipo de registro \"%1\" desconhecido"));

    // Conversion of every considered record; a file whose header says it is a remittance
    // (143/1 "1") is no return of any bank.
    // Each considered record's row goes into the result at once (a row not located leaves it
    // after the look-ups; a failure leaves none): the rows are not copied from one list to another.
    // The rows of a result read into before are written over one by one, each row's old texts
    // given back as its new ones are made (their memory taken again at once, not all of it
    // returned first and faulted in anew); the rows left over go at the end.
    QList<LinhaRetorno> &linhasResultado = resultado.linhas;
    qsizetype usadas = 0;
    QList<ChaveRegistro> chaves;
    linhasResultado.reserve(quantidade);
    chaves.reserve(quantidade);
    std::optional<qint64> forma;
    bool loteAberto = false, primeiro = true;
    qint64 ordinal = 0;
    QString pixDoA;  // in a PIX lote, "your number" of the payment's segment A
    auto converte = [&](const cnab::LinhaLida &l) {
        const QStringView tipo = cnab::vista(l, kTipoRegistro);
        if (primeiro && tipo == QLatin1String("0") && cnab::vista(l, kCodigoRemessa) == QLatin1String("1"))
            throw ArquivoDeRemessa();
        primeiro = false;
        if (tipo == QLatin1String("1")) {
            forma = numeroOuVazio(l, kFormaLancamento);
            loteAberto = true;
            pixDoA.clear();
            return;
        }
        if (tipo != QLatin1String("3"))
            return;
        // A detail belongs to the lote opened before it.
        if (!loteAberto)
            falha(l, QStringLiteral("registro de detalhe antes de qualquer header de lote (arquivo inválido)"));
        const QStringView segmento = cnab::vista(l, kSegmento);
        const QChar seg = segmento.isEmpty() ? QChar(u' ') : segmento.at(0);
        const MapaSegmento *m = mapaDe(p, seg);
        if (!m)
            return;  // a segment the bank does not use (B, C, Z, ...): passed over
        if (banco == Banco240::Itau && seg == u'N')
            m = mapaItauN(cnab::vista(l, kTributoItau));
        // J-52 complements the J before it (FEBRABAN): never a payment of its own. Real and
        // Itaú count it among the records (it takes an ordinal) and then find no item in it.
        if (seg == u'J' && cnab::vista(l, kJ52) == QLatin1String("52")) {
            if (banco == Banco240::Real || banco == Banco240::Itau) {
                ++ordinal;
                return;
            }
            if (banco == Banco240::BradescoCNAB240 || cnab::vista(l, kBrancoJ52) == QLatin1String(" "))
                return;
        }

        // Itaú's PIX QR-code payment (lote form 47) is A, B, J and J-52 of one item: the A is the
        // payment, the J repeats its "your number" and would post it twice.
        if (banco == Banco240::Itau && seg == u'J' && forma == 47)
            return;
        // A PIX payment is one payment whether a file carries it as A and B (transfer by key), as
        // J and J-52 (QR code) or as both: a J repeating the "your number" of the A before it is
        // that same payment.
        if (forma == 45 || forma == 47) {
            const QString seu = cnab::campo(l, m->chave).trimmed();
            if (seg == u'A')
                pixDoA = seu;
            else if (seg == u'J' && !seu.isEmpty() && seu == pixDoA)
                return;
        }

        LinhaRetorno &row =
            usadas < linhasResultado.size() ? (linhasResultado[usadas] = LinhaRetorno{}) : linhasResultado.emplace_back();
        ++usadas;
        ChaveRegistro &r = chaves.emplace_back();
        row.ID = ++ordinal;
        const QString chaveTexto = cnab::campo(l, m->chave);  // trimmed
        const QString digitos = SomenteNumeros(chaveTexto);
        r.transferencia = chaveTexto.startsWith(u'T');
        switch (p.chave) {
        case Chave::SomenteNumeros:
            if (!digitos.isEmpty() && digitos.size() <= 18)
                r.chave = digitos.toLongLong();
            break;
        case Chave::ConverteSomenteNumeros: r.chave = ConverteSomenteNumeros(chaveTexto); break;
        case Chave::Numero: {
            // The field as a number; the kind letter this system writes before it is the item's kind.
            const QString numero = r.transferencia || chaveTexto.startsWith(u'D') ? chaveTexto.mid(1) : chaveTexto;
            qint64 v = 0;
            if (TryStrToInt64(numero, v))
                r.chave = v;
            break;
        }
        }
        row.NUMERO_PAGAMENTO = (p.numeroPagamentoDigitos ? digitos : chaveTexto).left(26);
        row.FORNECEDOR = cnab::campo(l, m->fornecedor).left(26);
        row.BANCO = numeroOuVazio(l, m->banco);
        const bool comConta = m->campoTotal != Campo::CincoSeBanco || row.BANCO == m->bancoDaConta;
        if (comConta) {
            row.AGENCIA = texto(l, m->agencia).left(26);
            row.DIGITO_AGENCIA = texto(l, m->digitoAgencia).left(26);
            row.CONTA_CORRENTE = numeroOuVazio(l, m->conta);
            row.DIGITO_CONTA_CORRENTE = texto(l, m->digitoConta).left(26);
        }
        const bool cincoPartes = m->campoTotal == Campo::CincoPartes || (m->campoTotal == Campo::CincoSeBanco && comConta);
        row.CAMPO_TOTAL = (cincoPartes ? str(row.BANCO) + "/" + row.AGENCIA + "-" + row.DIGITO_AGENCIA + "/" +
                                             str(row.CONTA_CORRENTE) + "-" + row.DIGITO_CONTA_CORRENTE
                                       : str(row.BANCO) + "/" + row.FORNECEDOR)
                              .left(51);
        if (m->valorPagamento.length > 0) {
            row.VALOR_DOCUMENTO_CENTAVOS = cnab::centavos(l, m->valorDocumento);
            row.VALOR_PAGAMENTO_CENTAVOS = cnab::centavos(l, m->valorPagamento);
        }
        row.TIPO_DOCUMENTO = 0;
        row.FORMA_PAGAMENTO = forma;
        if (m->vencimento.length > 0)
            row.DATA_VENCIMENTO = cnab::dataOpcional(l, m->vencimento);
        leOcorrencias(l, kOcorrencias, row);
        r.pagamentoConfirmado = temOcorrencia(row, QLatin1StringView("00"));
        row.TIPO = r.transferencia ? QStringLiteral("T") : QStringLiteral("D");
        row.CODIGO_BANCO = numeroOuVazio(l, kCodigoBanco);

        // Status (the bank's rule); the payment date must convert where a row gets "OK". A row
        // whose codes reject it is "REJEITADO" also without a payment date: a refused credit
        // carries no effective date, and must not look neither paid nor refused.
        const QStringView dataPagamento = m->pagamento.length > 0 ? cnab::vista(l, m->pagamento) : QStringView();
        const bool temData = m->pagamento.length > 0 && dataPagamento != QLatin1String("00000000") &&
                             (p.status != Status::Brasil || !dataPagamento.isEmpty());
        const bool bd = temOcorrencia(row, QLatin1StringView("BD"));
        bool ok = false;
        switch (p.status) {
        case Status::Brasil:
        case Status::Real: ok = row.IR1 == QLatin1String("00") || row.IR1 == QLatin1String("BD"); break;
        // "BD": the payment was scheduled (Itaú; "Inclusão Efetuada com Sucesso" at Santander).
        case Status::Itau:
        case Status::Santander: ok = r.pagamentoConfirmado || bd; break;
        }
        if (temData) {
            if (p.status == Status::Brasil)
                row.AGENDAMENTO = ok && row.IR1 == QLatin1String("BD") ? 1 : 0;
            row.SITUACAO = ok ? QStringLiteral("OK") : QStringLiteral("REJEITADO");
            if (ok)
                row.DATA_PAGAMENTO = cnab::data(l, m->pagamento);
        } else if (!ok && !row.IR1.isEmpty() && p.status != Status::Real) {
            row.SITUACAO = QStringLiteral("REJEITADO");
            if (p.status == Status::Brasil)
                row.AGENDAMENTO = 0;
        }
    };
    // Decoded are only the records read: the first (a remittance's header), the lote headers and
    // the details of the segments the bank uses (a detail outside a lote, to be named).
    cnab::LinhaLida l;
    paraCadaRegistro(conteudo, [&](const RegistroBruto &b) {
        const char tipo = b.bytes[kTipoRegistro.start - 1];  // every record has one (checked above)
        if (!primeiro && tipo != '1' && tipo != '3')
            return;
        if (tipo == '3' && loteAberto) {
            const char seg = b.bytes.size() >= kSegmento.start ? b.bytes[kSegmento.start - 1] : ' ';
            if (!mapaDe(p, QLatin1Char(seg)))
                return;
        }
        decodifica(nomeArquivo, b, l);
        l.texto.resize(240, u' ');
        converte(l);
    });

    // Look-ups and the result rows; the return kind of Itaú and Santander follows the records.
    bool confirmacaoVista = false, rejeitado = false;
    if (p.status == Status::Brasil || p.status == Status::Real) {
        resultado.TipoRetorno = 0;
        resultado.LegendaRetorno = QStringLiteral("Confirmação de Pagamentos");
    } else {
        resultado.TipoRetorno = 1;
    }
    qsizetype mantidas = 0;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const ChaveRegistro &r = chaves.at(i);
        if (p.status == Status::Itau) {
            resultado.TipoRetorno = r.pagamentoConfirmado ? 0 : 1;
            resultado.LegendaRetorno = r.pagamentoConfirmado ? QStringLiteral("Confirmação de Pagamentos")
                                                             : QStringLiteral("Confirmação de Agendamento");
        } else if (p.status == Status::Santander && r.pagamentoConfirmado) {
            resultado.TipoRetorno = 0;
            resultado.LegendaRetorno = QStringLiteral("Confirmação de Pagamentos");
        }
        confirmacaoVista = confirmacaoVista || r.pagamentoConfirmado;
        if (!r.chave)
            continue;
        LinhaRetorno &row = linhasResultado[i];
        if (r.transferencia) {
            if (!localizador.LocalizaTransferencia(*r.chave))
                continue;
            row.ID_TITULO_PAGAR_MODALIDADE = 0;
        } else {
            const auto item = localizador.LocalizaItem(*r.chave);
            if (!item)
                continue;
            row.NUMERO_TITULO = QString::number(item->sequencial_titulo_pagar);
            row.ID_TITULO_PAGAR_MODALIDADE = item->id_titulo_pagar_modalidade;
        }
        rejeitado = rejeitado || row.SITUACAO == QLatin1String("REJEITADO");
        if (mantidas != i)
            linhasResultado[mantidas] = std::move(row);
        ++mantidas;
    }
    linhasResultado.resize(mantidas);
    switch (p.status) {
    case Status::Brasil:
    case Status::Real: resultado.ProcessaHabilitado = true; break;
    case Status::Itau:
        resultado.TipoRetorno = confirmacaoVista ? 0 : 1;
        resultado.LegendaRetorno = confirmacaoVista ? QStringLiteral("Confirmação de Pagamentos")
                                                    : QStringLiteral("Confirmação de Agendamento");
        resultado.ProcessaHabilitado = confirmacaoVista || rejeitado;
        break;
    case Status::Santander:
        resultado.TipoRetorno = confirmacaoVista ? 0 : 1;
        resultado.ProcessaHabilitado = confirmacaoVista || rejeitado;
        break;
    }
}

}  // namespace

void LeRetornoCnab240(Banco240 banco, const QString &nomeArquivo, const QByteArray &conteudo,
                      Localizador &localizador, ResultadoRetorno &resultado)
{
    executaLeitura(resultado, [&] { le(banco, nomeArquivo, conteudo, localizador, resultado); }, Linhas::Sobrescritas);
}

}  // namespace bankfiles::retorno
