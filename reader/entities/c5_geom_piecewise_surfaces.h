#pragma once

#include "reader/entities/c5_geom_surface.h"

// Constant-radius fillets (record type 216) and ruled surfaces (243), which
// carry their own piecewise geometry and evaluate their record in its stored
// parameters.

class CC5GeomFilletCRSurface : public CC5GeomSurface {
public:
    CC5GeomFilletCRSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
};

class CC5GeomRuledSurface : public CC5GeomSurface {
public:
    CC5GeomRuledSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
};
